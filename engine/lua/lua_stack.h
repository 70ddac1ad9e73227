#pragma once

#include "runtime/lifetime.h"
#include "runtime/value.h"

#include <lua.hpp>

#include <string_view>

/// Values on the Lua stack, for functions that scripts call. Failures are C++ exceptions, which `Protect`
/// turns into Lua errors.
namespace Engine::Lua {

void PushCause(lua_State* lua, const std::exception& cause);

/// Pushes "file:line: " of the innermost script that runs, past C functions and the binding's own chunks, as
/// Lua's own errors begin; empty text where no script runs.
int PushScriptPlace(lua_State* lua);

/// The Lua thread whose call into the host runs now on this system thread, or null outside one. The host's
/// calls back into Lua go on it: Lua run on another thread while a coroutine waits on the host would leave
/// that coroutine broken. VMs on other system threads have their own.
inline thread_local lua_State* enteredThread = nullptr;

/// Runs the body of a function that Lua calls.
template <class Body>
int Protect(lua_State* lua, Body body) {
    {
        const ScopedValue entered(enteredThread, lua);
        try {
            return body();
        } catch (const std::exception& cause) {
            PushCause(lua, cause);
        }
    }
    return lua_error(lua);
}

/// Pushes a Lua function that runs `function` under `Protect`.
void PushGuarded(lua_State* lua, lua_CFunction function);

/// `Function` under `Protect`, as a C function of its own, which needs no upvalue to find what it runs.
template <lua_CFunction Function>
int Guarded(lua_State* lua) {
    return Protect(lua, [lua] { return Function(lua); });
}

/// A new table in the registry whose values it does not keep alive; answers its registry reference.
int NewWeakValuesTable(lua_State* lua);

/// Whether the value could be passed for a parameter of this type: the check that chooses between overloads.
/// A number fits every numeric type, a function every callback type, a table a list or map whose entries fit,
/// a class table a `Type`, and nil everything but a number, boolean, enumeration, record or `T&`.
bool Fits(lua_State* lua, int position, const Type& type);

/// Assigns to the value of `type` at `address`. Takes what fits, and also numbers as text and text as
/// numbers.
void Read(lua_State* lua, int position, const Type& type, void* address,
          NumberRule rule = NumberRule::Truncate);

/// The address of a living object or a record of `type`. A destroyed object is taken only as the object of a
/// member that the engine does not declare, since such members can still be used.
void* ReadObject(lua_State* lua, int position, const Type& type, bool isSelf = false);

template <class T>
T Read(lua_State* lua, int position) {
    T value{};
    Read(lua, position, TypeOf<T>(), &value);
    return value;
}

/// Any Lua value: numbers as doubles, tables and functions as handles, records as copies.
Value ToValue(lua_State* lua, int position);

/// Empty unless it is a string or a number.
std::string_view ToText(lua_State* lua, int position);

/// A destroyed engine object pushes as nil, a handle as its Lua value, a record as a copy.
void Push(lua_State* lua, const Type& type, const void* address);
void PushValue(lua_State* lua, const Value& value);

template <class T>
void Push(lua_State* lua, const T& value) {
    Push(lua, TypeOf<T>(), &value);
}

[[noreturn]] void ThrowTypeError(lua_State* lua, int position, const Type& expected);

} // namespace Engine::Lua
