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

    /// Makes the listeners; the delegate factory, which converts every Lua function into a callback, sets it
    /// when the program starts.
    ZQ_NATIVE static inline Engine::Ref<Engine::Callable> (*createListener)(
        const Engine::Type& eventType, const Engine::Ref<Engine::LuaFunction>& function,
        const Engine::Ref<Engine::LuaTable>& instance, const Engine::Weak<Engine::Object>& sender) = nullptr;
};

} // namespace LuaFramework
