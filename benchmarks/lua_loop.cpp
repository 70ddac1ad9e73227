/*
 * Puts a statement in a Lua loop of 200,000 passes and times whole loops, so the one call from C++
 * into Lua hardly weighs on the figure for a pass. The statement names its receiver `object`, the
 * loop's parameter, so the same kind of loop serves our object, the two lean userdata and the
 * counter.
 */
#include "lua_loop.h"

#include "lua/lua_stack.h"
#include "runtime/format.h"

namespace Bench {
namespace {

using namespace Engine;

constexpr int Calls = 200'000;

int CheckedAdd(lua_State* lua) {
    *static_cast<double*>(luaL_checkudata(lua, 1, "Counter")) += luaL_checknumber(lua, 2);
    return 0;
}

/// Gives the userdata on the top a metatable whose `__index` is a table holding `function` under `name`.
void SetMethodTable(lua_State* lua, const char* name, lua_CFunction function) {
    // Expects the metatable on the top and the userdata just below it. Each store pops what it
    // stores, so the userdata ends on the top.
    lua_newtable(lua);
    lua_pushcfunction(lua, function);
    lua_setfield(lua, -2, name);
    lua_setfield(lua, -2, "__index");
    lua_setmetatable(lua, -2);
}

Value MakeLeanObject(LuaState& state, const HandWritten& floor, lua_CFunction member) {
    const LuaCall scope(state);
    lua_State* lua = scope.lua;
    *static_cast<LeanUserdata*>(lua_newuserdata(lua, sizeof(LeanUserdata))) = {floor.type, floor.object};
    lua_newtable(lua);
    SetMethodTable(lua, "Member", member);
    return Lua::ToValue(lua, -1);
}

Value MakeCheckedCounter(LuaState& state) {
    const LuaCall scope(state);
    lua_State* lua = scope.lua;
    *static_cast<double*>(lua_newuserdata(lua, sizeof(double))) = 0;
    // Registers the metatable under the name that luaL_checkudata looks up in CheckedAdd.
    luaL_newmetatable(lua, "Counter");
    SetMethodTable(lua, "Add", CheckedAdd);
    return Lua::ToValue(lua, -1);
}

Ref<LuaFunction> MakeLoop(LuaState& state, const std::string& statement) {
    return state
        .DoString(Format("return function(object) for i = 1, {0} do {1} end end", Calls, statement))[0]
        .AsObject<LuaFunction>();
}

} // namespace

Comparison CompareWithHandWrittenCall(LuaState& state, const Value& object, const std::string& statement,
                                      const HandWritten& floor) {
    const Value lean = MakeLeanObject(state, floor, floor.function);
    const Value checkedLean = MakeLeanObject(state, floor, floor.checked);
    const Value counter = MakeCheckedCounter(state);
    const Ref<LuaFunction> ours = MakeLoop(state, statement);
    const Ref<LuaFunction> baseline = MakeLoop(state, floor.statement);
    // The same text as the baseline but compiled apart, so the two loops do not share bytecode, to
    // which LuaJIT ties its traces.
    const Ref<LuaFunction> checked = MakeLoop(state, floor.statement);
    const Ref<LuaFunction> former = MakeLoop(state, "object:Add(1)");
    return Compare(
        Calls, [&] { ours->Call(object); }, [&] { baseline->Call(lean); },
        {{"checked", [&] { checked->Call(checkedLean); }}, {"former", [&] { former->Call(counter); }}});
}

} // namespace Bench
