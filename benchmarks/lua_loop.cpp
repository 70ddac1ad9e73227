#include "lua_loop.h"

#include "lua/lua_stack.h"
#include "runtime/format.h"

namespace Bench {
namespace {

using namespace Engine;

constexpr int Calls = 200'000;

class Counter {
public:
    void Add(double amount) { _total += amount; }

private:
    double _total = 0;
};

/// The one value whose address marks a lean userdata as a counter.
constexpr char CounterClass = 0;

/// What a lean binding's userdata holds: its class, then the object.
struct LeanUserdata {
    const void* type;
    Counter* object;
};

int LeanAdd(lua_State* lua) {
    auto* userdata = static_cast<LeanUserdata*>(lua_touserdata(lua, 1));
    if (!userdata || userdata->type != &CounterClass) {
        return luaL_typerror(lua, 1, "Counter");
    }
    userdata->object->Add(luaL_checknumber(lua, 2));
    return 0;
}

int CheckedAdd(lua_State* lua) {
    static_cast<Counter*>(luaL_checkudata(lua, 1, "Counter"))->Add(luaL_checknumber(lua, 2));
    return 0;
}

/// Gives the userdata on the top a metatable whose `__index` is a table holding `add` as "Add".
void SetMethodTable(lua_State* lua, lua_CFunction add) {
    lua_newtable(lua);
    lua_pushcfunction(lua, add);
    lua_setfield(lua, -2, "Add");
    lua_setfield(lua, -2, "__index");
    lua_setmetatable(lua, -2);
}

Value MakeLeanCounter(LuaState& state, Counter& counter) {
    const LuaCall scope(state);
    lua_State* lua = scope.lua;
    *static_cast<LeanUserdata*>(lua_newuserdata(lua, sizeof(LeanUserdata))) = {&CounterClass, &counter};
    lua_newtable(lua);
    SetMethodTable(lua, LeanAdd);
    return Lua::ToValue(lua, -1);
}

Value MakeCheckedCounter(LuaState& state) {
    const LuaCall scope(state);
    lua_State* lua = scope.lua;
    new (lua_newuserdata(lua, sizeof(Counter))) Counter();
    luaL_newmetatable(lua, "Counter");
    SetMethodTable(lua, CheckedAdd);
    return Lua::ToValue(lua, -1);
}

Ref<LuaFunction> MakeLoop(LuaState& state, const std::string& statement) {
    return state
        .DoString(Format("return function(object) for i = 1, {0} do {1} end end", Calls, statement))[0]
        .AsObject<LuaFunction>();
}

} // namespace

Comparison CompareWithHandWrittenCall(LuaState& state, const Value& object, const std::string& statement) {
    Counter counter;
    const Value lean = MakeLeanCounter(state, counter);
    const Value checked = MakeCheckedCounter(state);
    const Ref<LuaFunction> ours = MakeLoop(state, statement);
    // Each side has a loop of its own, so that no trace is shared between two kinds of object.
    const Ref<LuaFunction> baseline = MakeLoop(state, "object:Add(1)");
    const Ref<LuaFunction> former = MakeLoop(state, "object:Add(1)");
    return Compare(
        Calls, [&] { ours->Call(object); }, [&] { baseline->Call(lean); }, [&] { former->Call(checked); });
}

} // namespace Bench
