#pragma once

#include "lua/lua_state.h"
#include "measure.h"

namespace Bench {

/// Times a Lua statement about `object`, such as "object:Add(1)", against the leanest common hand-written
/// binding of a method that takes one number: the userdata carries its type, the C function checks it with
/// one pointer comparison and calls the method, which scripts find in a plain table on `__index`.
///
/// The former baseline, a C function that checks its object with `luaL_checkudata`, is timed beside it.
Comparison CompareWithHandWrittenCall(Engine::LuaState& state, const Engine::Value& object,
                                      const std::string& statement);

} // namespace Bench
