/*
 * Calls a script function straight from its registry entries, with the instance as first argument.
 * The version is not checked here: callers compare it through `Matches` beforehand.
 */
#include "lua_host/behaviour/resolved_call.h"

#include "lua/lua_stack.h"
#include "lua/lua_state.h"

namespace LuaFramework {

using namespace Engine;

void ResolvedCall::Run(std::optional<double> number) const {
    LuaState* state = vm.Get();
    if (!state || !state->IsOpen()) {
        return;
    }
    LuaCall call(*state, 3);
    lua_rawgeti(call.lua, LUA_REGISTRYINDEX, function);
    lua_rawgeti(call.lua, LUA_REGISTRYINDEX, instance);
    // An absent number pushes nothing, while a given 0 is still passed as an argument.
    if (number) {
        lua_pushnumber(call.lua, *number);
    }
    call.Run(0);
}

} // namespace LuaFramework
