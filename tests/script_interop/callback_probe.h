#pragma once

#include "lua/lua_handles.h"
#include "scene/component.h"

#include <map>

namespace Testing {

/// Turns Lua functions into callbacks of chosen types, for scripts that test the bridge.
class ZQ_CLASS CallbackProbe {
public:
    /// `kind` names a callback type: the listed ones by their constructor names, others by a name of ours.
    static Engine::Ref<Engine::Callable> Convert(const std::string& kind,
                                                 const Engine::Ref<Engine::LuaFunction>& func);

    /// Calls a callback of two 64-bit numbers with 2^53 + 1 and 2^53.
    static void CallNearTheLimit(const Engine::Delegate<void(std::int64_t, std::int64_t)>& callback);

    /// Calls a callback of one value with a string, a 32-bit number and an object.
    static void CallWithEveryKind(const Engine::Delegate<void(const Engine::Value&)>& callback);
};

} // namespace Testing
