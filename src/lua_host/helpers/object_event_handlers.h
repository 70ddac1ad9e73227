#pragma once

#include "lua/lua_handles.h"

namespace LuaFramework {

/// Hooks Lua functions to the events of host objects by the events' names.
class ZQ_CLASS ObjectEventHandlers {
public:
    /// Adds to the event `member` of `object` a listener that calls `function` with `instance`, the object
    /// and the event's values. Answers whether the object has such an event.
    static bool AddEventListener(const Engine::Ref<Engine::Object>& object, const std::string& member,
                                 const Engine::Ref<Engine::LuaTable>& instance,
                                 const Engine::Ref<Engine::LuaFunction>& function);
};

} // namespace LuaFramework
