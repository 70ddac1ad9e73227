#pragma once

#include "lua/lua_handles.h"
#include "runtime/steps.h"

#include <string>

namespace ZqLua {

/// Lets scripts hand the host a Lua function as a routine: each step resumes the function's own Lua thread
/// once and passes on what it yielded, which the runner waits for as it would for the host's own values.
/// The function ends the routine by yielding or returning `YieldFinished`, or simply by returning.
class ZQ_CLASS LuaEnumerator final : public Engine::Object {
public:
    ZQ_NATIVE explicit LuaEnumerator(std::string name) : name(std::move(name)) {}

    std::string name;

    /// What a wrapped function yields or returns to end its routine.
    ZQ_PROPERTY static const Engine::Ref<LuaEnumerator>& YieldFinished();

    /// The function as a routine. An error in it ends the routine with a `LuaException` that carries its
    /// message; a routine whose VM was closed ends quietly with a log line. The name is not used.
    static Engine::Steps Wrap(Engine::Ref<Engine::LuaFunction> threadFunc, std::string name);
    /// The routine, then the action.
    static Engine::Steps AppendCallback(Engine::Ref<Engine::Enumerator> routine, Engine::Action action);
    /// Runs the routine to its end inside the call, nested routines first; other values are skipped.
    static void Execute(const Engine::Ref<Engine::Enumerator>& routine);
    /// Drops the Lua functions taken from the VM, as it closes.
    static void Clear();
    static void printStack() {}

    std::string ToString() const override { return name; }
};

} // namespace ZqLua
