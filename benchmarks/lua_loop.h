#pragma once

#include "lua/lua_state.h"
#include "measure.h"

namespace Bench {

/// Times a Lua statement about `object`, such as "object:Add(1)", against a call of a hand-written C function
/// that checks its object with `luaL_checkudata` and takes one number.
Comparison CompareWithHandWrittenCall(Engine::LuaState& state, const Engine::Value& object,
                                      const std::string& statement);

} // namespace Bench
