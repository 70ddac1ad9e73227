#pragma once

#include <lua.hpp>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

/// The values of the running function, read where the VM keeps them.
///
/// Every question to Lua's C interface is a call into the library, and with the compiler off the questions
/// that every call of a record's constructor, field or member asks (how many values it got, whether one is a
/// number, whether one is a userdata and how long) cost more than the rest of the call. So they are answered
/// from the VM's own stack: the values of a C function lie in 8-byte slots from the thread's `base` up to its
/// `top`, tagged in their upper bits, as LuaJIT 2.1 keeps them on a 64-bit machine with 64-bit references.
/// That layout is not part of the C interface, so `Check` compares it with the C interface on values of every
/// kind once a process, on the first VM, before it is used; where it does not hold, every question goes to
/// the C interface. Each answer reads the thread's `base` and `top` anew, since a push may move the stack.
namespace Engine::Lua::InPlace {

/// Checks the layout against the C interface of the VM of `lua`, the first time that a process asks, on what
/// its stack holds and on values of every kind that it pushes and takes off again.
void Check(lua_State* lua);

/// Whether values are read in place: what the first `Check` found.
bool Holds();

namespace Detail {

/// What `Check` found, written once before any VM of ours runs a script.
inline std::atomic<bool> holds = false;

inline bool Reads() {
    return holds.load(std::memory_order_relaxed);
}

/// Where the thread's state keeps its first value and the slot past its last.
inline constexpr std::size_t BaseAt = 32;
inline constexpr std::size_t TopAt = 40;
/// A slot's bits from `TagShift` up, sign and all, are its tag: a number's is at most `LastNumberTag`, and
/// any other value keeps its address in the bits below.
inline constexpr int TagShift = 47;
inline constexpr std::uint32_t LastNumberTag = 0xfffffff2;
inline constexpr std::uint32_t UserdataTag = 0xfffffff3;
inline constexpr std::uint64_t AddressMask = (std::uint64_t(1) << TagShift) - 1;
/// A full userdata's block follows a header of this size, which holds the block's length here.
inline constexpr std::size_t UserdataHeader = 48;
inline constexpr std::size_t UserdataLengthAt = 24;

inline const std::uint64_t* Pointer(lua_State* lua, std::size_t offset) {
    const std::uint64_t* pointer = nullptr;
    std::memcpy(&pointer, reinterpret_cast<const unsigned char*>(lua) + offset, sizeof(pointer));
    return pointer;
}

inline std::uint32_t TagOf(std::uint64_t slot) {
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(slot) >> TagShift);
}

inline std::uint64_t Bits(const std::uint64_t* slot) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, slot, sizeof(bits));
    return bits;
}

/// The slot at a position as the C interface counts it, assuming the layout: null for a pseudo-index or a
/// position past the values.
inline const std::uint64_t* SlotOf(lua_State* lua, int position) {
    const std::uint64_t* base = Pointer(lua, BaseAt);
    const std::uint64_t* top = Pointer(lua, TopAt);
    if (position > 0) {
        return position <= top - base ? base + (position - 1) : nullptr;
    }
    return position < 0 && position > LUA_REGISTRYINDEX && -position <= top - base ? top + position : nullptr;
}

inline int CountOf(lua_State* lua) {
    return static_cast<int>(Pointer(lua, TopAt) - Pointer(lua, BaseAt));
}

/// The block of the full userdata whose slot this is, assuming the layout, with its length; null for any
/// other value.
inline void* UserdataOf(std::uint64_t slot, std::size_t& length) {
    if (TagOf(slot) != UserdataTag) {
        return nullptr;
    }
    auto* header = reinterpret_cast<unsigned char*>(static_cast<std::uintptr_t>(slot & AddressMask));
    std::uint32_t stored = 0;
    std::memcpy(&stored, header + UserdataLengthAt, sizeof(stored));
    length = stored;
    return header + UserdataHeader;
}

} // namespace Detail

/// `lua_gettop`.
[[gnu::always_inline]] inline int Count(lua_State* lua) {
    return Detail::Reads() ? Detail::CountOf(lua) : lua_gettop(lua);
}

/// Whether the value at `position` is a number, which is then in `number`. Text is not a number here.
[[gnu::always_inline]] inline bool NumberAt(lua_State* lua, int position, double& number) {
    if (const std::uint64_t* slot = Detail::Reads() ? Detail::SlotOf(lua, position) : nullptr) {
        const std::uint64_t bits = Detail::Bits(slot);
        if (Detail::TagOf(bits) > Detail::LastNumberTag) {
            return false;
        }
        std::memcpy(&number, &bits, sizeof(number));
        return true;
    }
    if (lua_type(lua, position) != LUA_TNUMBER) {
        return false;
    }
    number = lua_tonumber(lua, position);
    return true;
}

/// The block of the full userdata at `position`, with its length in bytes, or null for any other value.
[[gnu::always_inline]] inline void* UserdataAt(lua_State* lua, int position, std::size_t& length) {
    if (const std::uint64_t* slot = Detail::Reads() ? Detail::SlotOf(lua, position) : nullptr) {
        return Detail::UserdataOf(Detail::Bits(slot), length);
    }
    if (lua_type(lua, position) != LUA_TUSERDATA) {
        return nullptr;
    }
    length = lua_objlen(lua, position);
    return lua_touserdata(lua, position);
}

} // namespace Engine::Lua::InPlace
