#include "lua/in_place.h"
#include "lua/lua_state.h"
#include "math/vector.h"
#include "runtime/text.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cmath>
#include <cstring>
#include <limits>

namespace Testing {
namespace {

using namespace Engine;
namespace InPlace = Lua::InPlace;

/// What a position holds, as far as the values read in place tell it.
struct Answers {
    bool isNumber = false;
    std::uint64_t numberBits = 0;
    const void* block = nullptr;
    std::size_t length = 0;

    bool operator==(const Answers&) const = default;
};

Answers OfInterface(lua_State* lua, int position) {
    Answers answers;
    if (lua_type(lua, position) == LUA_TNUMBER) {
        const double number = lua_tonumber(lua, position);
        answers.isNumber = true;
        std::memcpy(&answers.numberBits, &number, sizeof(number));
    }
    if (lua_type(lua, position) == LUA_TUSERDATA) {
        answers.block = lua_touserdata(lua, position);
        answers.length = lua_objlen(lua, position);
    }
    return answers;
}

Answers InPlaceAt(lua_State* lua, int position) {
    Answers answers;
    double number = 0;
    if (InPlace::NumberAt(lua, position, number)) {
        answers.isNumber = true;
        std::memcpy(&answers.numberBits, &number, sizeof(number));
    }
    answers.block = InPlace::UserdataAt(lua, position, answers.length);
    if (!answers.block) {
        answers.length = 0;
    }
    return answers;
}

/// The positions where the two differ, among the first and last `each` of the stack, past its top, at the
/// function's upvalue and in the registry, as text; "count" where the number of values differs.
std::string Disagreements(lua_State* lua, int each) {
    const int count = lua_gettop(lua);
    std::vector<int> positions = {count + 1, count + 7, lua_upvalueindex(1), LUA_REGISTRYINDEX};
    for (int position = 1; position <= each; ++position) {
        positions.push_back(position);
        positions.push_back(-position);
    }
    std::vector<std::string> found;
    if (InPlace::Count(lua) != count) {
        found.push_back("count");
    }
    for (const int position : positions) {
        if (!(InPlaceAt(lua, position) == OfInterface(lua, position))) {
            found.push_back(std::to_string(position));
        }
    }
    return Join(found, " ");
}

/// With a userdata as its upvalue: answers the disagreements among its values, then again once it has pushed
/// so many that the stack has moved.
int Compare(lua_State* lua) {
    const int count = lua_gettop(lua);
    const std::string before = Disagreements(lua, count);
    constexpr int grown = 5'000;
    luaL_checkstack(lua, grown + 8, "the check");
    for (int pushed = 0; pushed < grown; ++pushed) {
        lua_pushvalue(lua, 1 + pushed % count);
    }
    const std::string after = Disagreements(lua, count);
    lua_pushstring(lua, (before + "|" + after).c_str());
    return 1;
}

/// A value of every kind: numbers of every sort, text that reads as one, userdata of several lengths, a
/// record, the foreign-function library's data, functions and a thread.
int PushSamples(LuaState& state) {
    lua_State* lua = state.Raw();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    for (const double number : {0.5, -3.25, 42.0, -0.0, infinity, -infinity, std::nan(""), 1e300, 5e-324}) {
        lua_pushnumber(lua, number);
    }
    for (const char* text : {"5", " 0x10 ", ""}) {
        lua_pushstring(lua, text);
    }
    lua_pushnil(lua);
    lua_pushboolean(lua, 1);
    lua_newtable(lua);
    lua_pushlightuserdata(lua, &state);
    for (const std::size_t length : {0, 3, 8, 24, 1000}) {
        lua_newuserdata(lua, length);
    }
    const int top = lua_gettop(lua);
    luaL_dostring(lua, R"lua(
        local ffi = require("ffi")
        return Engine.Vector3.New(1, 2, 3), io.stdout, newproxy(true), ffi.new("int", 5),
            ffi.new("struct { float x, y; }"), print, function() end, coroutine.create(print)
    )lua");
    EXPECT_EQ(lua_gettop(lua), top + 8);
    return lua_gettop(lua);
}

/// Compares on the VM's stack outside any call, then in a coroutine and in a C function that get every
/// sample.
void ExpectAgreement(LuaState& state) {
    lua_State* lua = state.Raw();
    const int count = PushSamples(state);
    EXPECT_EQ(Disagreements(lua, count), "") << "outside any call";

    lua_State* thread = lua_newthread(lua);
    lua_newuserdata(thread, 16);
    lua_pushcclosure(thread, Compare, 1);
    for (int position = 1; position <= count; ++position) {
        lua_pushvalue(lua, position);
        lua_xmove(lua, thread, 1);
    }
    ASSERT_EQ(lua_resume(thread, count), 0) << lua_tostring(thread, -1);
    EXPECT_STREQ(lua_tostring(thread, -1), "|") << "in a coroutine";
    lua_pop(lua, 1);

    lua_newuserdata(lua, 16);
    lua_pushcclosure(lua, Compare, 1);
    lua_insert(lua, 1);
    ASSERT_EQ(lua_pcall(lua, count, 1, 0), 0) << lua_tostring(lua, -1);
    EXPECT_STREQ(lua_tostring(lua, -1), "|") << "in a function";
    lua_settop(lua, 0);
}

class InPlaceTest : public testing::Test {
protected:
    InPlaceTest() {
        luaJIT_setmode(state->Raw(), 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
        state->Binder().Export(TypeOf<Vector3>());
    }

    Ref<LuaState> state = New<LuaState>();
};

TEST_F(InPlaceTest, ReadsEveryValueAsTheCInterfaceDoes) {
    EXPECT_TRUE(InPlace::Holds()) << "this LuaJIT keeps its values elsewhere, so every question is a call";
    ExpectAgreement(*state);
}

TEST_F(InPlaceTest, RecordsDoTheSameWhereTheValuesAreNotReadInPlace) {
    const char* uses = R"lua(
        local V = Engine.Vector3
        local texts = {}
        for _, use in ipairs {
            function() local v = V.New(1, 2.5, -3) v.y = v.y * 2 v.z = "4" return v end,
            function() return V.New(1, 2, "3") end,
            function() return V.Dot(newproxy(), V.One) end,
            function() return V.Dot(io.stdout, V.One) end,
            function() return getmetatable(V).__index(newproxy(true), "x") end,
            function() return V.Lerp(V.Zero, V.One * 4, 0.25) end,
        } do
            local ok, result = pcall(use)
            texts[#texts + 1] = tostring(ok) .. " " .. tostring(result)
        end
        return table.concat(texts, "\n")
    )lua";
    const std::string inPlace = state->DoString(uses, "uses.lua")[0].ToString();

    const bool holds = InPlace::Detail::holds.exchange(false);
    ExpectAgreement(*state);
    const std::string throughTheInterface = state->DoString(uses, "uses.lua")[0].ToString();
    InPlace::Detail::holds = holds;
    EXPECT_EQ(inPlace, throughTheInterface);
    EXPECT_NE(inPlace.find("true (1.00, 5.00, 4.00)"), std::string::npos) << inPlace;
}

} // namespace
} // namespace Testing
