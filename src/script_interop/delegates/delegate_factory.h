#pragma once

#include "lua/lua_handles.h"
#include "runtime/event.h"

/// The one way from a Lua function to a host callback of a wanted type. The callback types that the script
/// API lists each have a row here; every other type goes to the templates of `DynamicDelegateFactory`.
///
/// Each conversion of a function makes a new callback. Without a function, a listed type gets one shared
/// callback that does nothing.
class ZQ_CLASS DelegateFactory {
public:
    /// Throws `LuaException` when no row and no template fits the type.
    static Engine::Ref<Engine::Callable> CreateDelegate(const Engine::Type& callbackType,
                                                        const Engine::Ref<Engine::LuaFunction>& func);

    /// The row alone: none when the type is not listed.
    static Engine::Ref<Engine::Callable> CreateWrappedDelegate(const Engine::Type& callbackType,
                                                               const Engine::Ref<Engine::LuaFunction>& func);

    /// A factory of the second table, which is kept for types bound at run time. No type is ever added to it,
    /// so the answer is none.
    static Engine::Ref<Engine::Callable> CreateDynamicDelegate(const Engine::Type& callbackType,
                                                               const Engine::Ref<Engine::LuaFunction>& func);

    /// The forms that take anything: they throw `InvalidOperationError`, as there is nothing generated to
    /// answer them.
    static Engine::Ref<Engine::Callable> CreateWrappedDelegate(const Engine::Value& callbackType,
                                                               const Engine::Value& func);
    static Engine::Ref<Engine::Callable> CreateDynamicDelegate(const Engine::Value& callbackType,
                                                               const Engine::Value& func);

    /// A listener of a host object's event, which calls `func` with `instance` and the sender before the
    /// event's values.
    ZQ_NATIVE static Engine::Ref<Engine::Callable>
    CreateEventListener(const Engine::Type& eventType, const Engine::Ref<Engine::LuaFunction>& func,
                        const Engine::Ref<Engine::LuaTable>& instance,
                        const Engine::Weak<Engine::Object>& sender);

    /// Removes the first listener that calls `func` and gives back that listener's handle. Answers whether
    /// one was found.
    ZQ_NATIVE static bool RemoveDelegate(Engine::EventBase& event,
                                         const Engine::Ref<Engine::LuaFunction>& func);

    /// Whether the table has a row for exactly this type.
    static bool IsListed(const Engine::Type& callbackType);

    /// The listed types, in the table's order.
    static std::vector<Engine::TypeRef> ListedTypes();
};
