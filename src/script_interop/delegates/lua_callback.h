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

/// A handle that is absent or has been given back stands for no function.
inline bool IsNoFunction(const Engine::Ref<Engine::LuaFunction>& function) {
    return !function || function->Reference() <= 0;
}

} // namespace ZqLua
