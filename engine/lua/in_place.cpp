#include "lua/in_place.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <mutex>

namespace Engine::Lua::InPlace {
namespace {

std::once_flag checked;

/// Whether the slot of the value at `position` reads as the C interface reads that value.
bool AgreesOn(lua_State* lua, int position, std::uint64_t slot) {
    const int kind = lua_type(lua, position);
    const bool isNumber = Detail::TagOf(slot) <= Detail::LastNumberTag;
    if (isNumber != (kind == LUA_TNUMBER)) {
        return false;
    }
    if (isNumber) {
        const double number = lua_tonumber(lua, position);
        return std::memcmp(&number, &slot, sizeof(number)) == 0;
    }
    if ((Detail::TagOf(slot) == Detail::UserdataTag) != (kind == LUA_TUSERDATA)) {
        return false;
    }
    if (kind != LUA_TUSERDATA) {
        return true;
    }
    // The header is read only once its block is where the C interface has it.
    const auto* header =
        reinterpret_cast<const unsigned char*>(static_cast<std::uintptr_t>(slot & Detail::AddressMask));
    if (header + Detail::UserdataHeader != lua_touserdata(lua, position)) {
        return false;
    }
    std::size_t length = 0;
    Detail::UserdataOf(slot, length);
    return length == lua_objlen(lua, position);
}

/// Whether the layout finds every value of the running function, from either end, and reads it as the C
/// interface does. No slot is read before the thread's `base` and `top` are known to be where the layout has
/// them: they span as many slots as there are values, and a push moves the top alone, by one slot.
bool ReadsAsTheInterface(lua_State* lua) {
    const int count = lua_gettop(lua);
    const std::uint64_t* base = Detail::Pointer(lua, Detail::BaseAt);
    if (count == 0 || !base || Detail::CountOf(lua) != count) {
        return false;
    }
    lua_pushnil(lua);
    const bool moves = Detail::Pointer(lua, Detail::BaseAt) == base && Detail::CountOf(lua) == count + 1;
    lua_pop(lua, 1);
    if (!moves) {
        return false;
    }
    for (int position = 1; position <= count; ++position) {
        for (const int named : {position, position - count - 1}) {
            const std::uint64_t* slot = Detail::SlotOf(lua, named);
            if (slot != base + (position - 1) || !AgreesOn(lua, named, Detail::Bits(slot))) {
                return false;
            }
        }
    }
    return !Detail::SlotOf(lua, count + 1) && !Detail::SlotOf(lua, LUA_REGISTRYINDEX);
}

/// The check inside a C function, which answers it.
int CheckCalled(lua_State* lua) {
    lua_pushboolean(lua, ReadsAsTheInterface(lua));
    return 1;
}

/// A value of every kind: numbers of every sort, text that reads as a number, userdata of several lengths and
/// the foreign-function library's data, where the VM has the library.
void PushSamples(lua_State* lua) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    for (const double number :
         {0.25, -1.5, 7.0, -0.0, infinity, -infinity, std::nan(""), 9007199254740993.0}) {
        lua_pushnumber(lua, number);
    }
    lua_pushstring(lua, "5");
    lua_pushnil(lua);
    lua_pushboolean(lua, 1);
    lua_pushboolean(lua, 0);
    lua_newtable(lua);
    lua_pushcfunction(lua, CheckCalled);
    lua_newthread(lua);
    lua_pushlightuserdata(lua, &checked);
    for (const std::size_t length : {0, 5, 24, 100}) {
        lua_newuserdata(lua, length);
    }
    const char* const data =
        "local found, ffi = pcall(require, 'ffi') return found and ffi.new('int', 5) or nil";
    if (luaL_loadstring(lua, data) != 0 || lua_pcall(lua, 0, 1, 0) != 0) {
        lua_pop(lua, 1);
        lua_pushnil(lua);
    }
}

bool LayoutHolds(lua_State* lua) {
    const int top = lua_gettop(lua);
    if (!lua_checkstack(lua, 32)) {
        return false;
    }
    PushSamples(lua);
    const int count = lua_gettop(lua) - top;
    bool holds = ReadsAsTheInterface(lua);
    lua_pushcfunction(lua, CheckCalled);
    lua_insert(lua, top + 1);
    holds = lua_pcall(lua, count, 1, 0) == 0 && lua_toboolean(lua, -1) && holds;
    lua_settop(lua, top);
    return holds;
}

} // namespace

void Check(lua_State* lua) {
    std::call_once(checked, [lua] { Detail::holds.store(LayoutHolds(lua), std::memory_order_relaxed); });
}

bool Holds() {
    return Detail::Reads();
}

} // namespace Engine::Lua::InPlace
