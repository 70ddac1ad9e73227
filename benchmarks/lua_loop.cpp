#include "lua_loop.h"

#include "lua/lua_stack.h"
#include "runtime/format.h"

namespace Bench {
namespace {

using namespace Engine;

constexpr int Calls = 200'000;

int HandWrittenAdd(lua_State* lua) {
    *static_cast<double*>(luaL_checkudata(lua, 1, "Counter")) += luaL_checknumber(lua, 2);
    return 0;
}

Value MakeHandWrittenCounter(LuaState& state) {
    const LuaCall scope(state);
    lua_State* lua = scope.lua;
    *static_cast<double*>(lua_newuserdata(lua, sizeof(double))) = 0;
    luaL_newmetatable(lua, "Counter");
    lua_newtable(lua);
    lua_pushcfunction(lua, HandWrittenAdd);
    lua_setfield(lua, -2, "Add");
    lua_setfield(lua, -2, "__index");
    lua_setmetatable(lua, -2);
    return Lua::ToValue(lua, -1);
}

Ref<LuaFunction> MakeLoop(LuaState& state, const std::string& statement) {
    return state
        .DoString(Format("return function(object) for i = 1, {0} do {1} end end", Calls, statement))[0]
        .AsObject<LuaFunction>();
}

} // namespace

Comparison CompareWithHandWrittenCall(LuaState& state, const Value& object, const std::string& statement) {
    const Value counter = MakeHandWrittenCounter(state);
    const Ref<LuaFunction> ours = MakeLoop(state, statement);
    const Ref<LuaFunction> baseline = MakeLoop(state, "object:Add(1)");
    return Compare(Calls, [&] { ours->Call(object); }, [&] { baseline->Call(counter); });
}

} // namespace Bench
