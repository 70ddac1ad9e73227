#pragma once

#include "lua/lua_handles.h"

namespace ZqLua {

/// How a callback made from a Lua function reads the function's first result.
enum class ResultRead : std::uint8_t {
    /// Converted to the callback's result type; nil gives its default.
    Converted,
    /// Must be a boolean.
    Boolean,
    /// Nil, or an object of the callback's result type.
    Object,
};

/// The target of a callback made from a Lua function, for a callback type that the bridge lists. It pushes
/// the arguments by their declared types and reads the first result as the row says.
class LuaCallback final : public Engine::LuaDelegate {
public:
    LuaCallback(const Engine::Type& callbackType, Engine::Ref<Engine::LuaFunction> function, ResultRead read);

    void Invoke(void** arguments, void* result) override;

private:
    ResultRead _read;
};

/// The shared callback of a listed type that was asked for without a function: it ignores its arguments and
/// answers the result type's default.
class DoNothingCallback final : public Engine::Callable {
public:
    explicit DoNothingCallback(const Engine::Type& callbackType) { SetDelegateType(callbackType); }

    void Invoke(void**, void*) override {}
};

/// A listener of a host object's event that calls a Lua function with the script's instance and the event's
/// sender, which it does not keep alive, before the event's own values. Raised off the main thread, the call
/// is handed to it, as a Lua callback's is, and dropped there if the sender has gone meanwhile. It is no
/// `LuaDelegate`: the function is the script class's, which taking one listener off must not give back.
class LuaEventListener final : public Engine::Callable {
public:
    LuaEventListener(const Engine::Type& eventType, Engine::Ref<Engine::LuaFunction> function,
                     Engine::Ref<Engine::LuaTable> instance, Engine::Weak<Engine::Object> sender);

    void Invoke(void** arguments, void* result) override;
    Engine::Ref<Engine::Object> Target() const override { return _function; }

private:
    Engine::Ref<Engine::LuaFunction> _function;
    Engine::Ref<Engine::LuaTable> _instance;
    Engine::Weak<Engine::Object> _sender;
};

/// A handle that is absent or has been given back stands for no function.
inline bool IsNoFunction(const Engine::Ref<Engine::LuaFunction>& function) {
    return !function || function->Reference() <= 0;
}

} // namespace ZqLua
