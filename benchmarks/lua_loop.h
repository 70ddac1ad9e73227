#pragma once

#include "lua/lua_state.h"
#include "measure.h"

#include <lua.hpp>

namespace Bench {

/// What the leanest common hand-written binding gives a script: a userdata that carries its class and
/// points at the object, and a metatable whose `__index` is a plain table of C functions.
struct LeanUserdata {
    const void* type;
    void* object;
};

/// The one value whose address marks a lean userdata as holding a T.
template <class T>
inline constexpr char LeanClass = 0;

/// A hand-written C function for one member of T: one pointer comparison checks the object, and `Body` reads
/// the arguments, calls the member directly and pushes its result.
template <class T, int (*Body)(lua_State*, T&)>
int LeanFunction(lua_State* lua) {
    auto* userdata = static_cast<LeanUserdata*>(lua_touserdata(lua, 1));
    if (!userdata || userdata->type != &LeanClass<T>) {
        return luaL_typerror(lua, 1, "object");
    }
    return Body(lua, *static_cast<T*>(userdata->object));
}

/// `LeanFunction` made as careful as a binding that scripts cannot crash: it also asks Lua the number of
/// values, which must be `Count`, and the userdata's length, so that it reads no smaller userdata of another
/// library, and it refuses a destroyed object.
template <class T, int Count, int (*Body)(lua_State*, T&)>
int CheckedFunction(lua_State* lua) {
    auto* userdata = static_cast<LeanUserdata*>(lua_touserdata(lua, 1));
    if (lua_gettop(lua) != Count || !userdata || lua_objlen(lua, 1) < sizeof(LeanUserdata) ||
        userdata->type != &LeanClass<T>) {
        return luaL_error(lua, "wrong arguments");
    }
    T& object = *static_cast<T*>(userdata->object);
    if (object.HasBeenDestroyed()) {
        return luaL_error(lua, "destroyed object");
    }
    return Body(lua, object);
}

/// The same member as a script reaches it through a lean hand-written binding.
struct HandWritten {
    /// Found under "Member": `LeanFunction<T, Body>`, whose object is `object`.
    lua_CFunction function;
    /// The same through `CheckedFunction`.
    lua_CFunction checked;
    const void* type;
    void* object;
    /// What the script runs, such as "object:Member(1)".
    std::string statement;

    /// `Count` is the number of values that the statement passes, the object included.
    template <class T, int Count, int (*Body)(lua_State*, T&)>
    static HandWritten Of(T& object, std::string statement) {
        return {LeanFunction<T, Body>, CheckedFunction<T, Count, Body>, &LeanClass<T>, &object,
                std::move(statement)};
    }
};

/// Times a Lua statement about `object`, such as "object:Add(1)", against the same member through the lean
/// hand-written binding. Timed beside them: that binding with the checks that ours makes ("checked"), and the
/// former baseline, a C function that checks a counter with `luaL_checkudata` and adds a number to it.
Comparison CompareWithHandWrittenCall(Engine::LuaState& state, const Engine::Value& object,
                                      const std::string& statement, const HandWritten& floor);

} // namespace Bench
