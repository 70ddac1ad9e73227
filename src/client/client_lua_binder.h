#pragma once

#include "lua/lua_state.h"

namespace ZqPlugins {

/// Registers the framework's script API into a new VM: one module per namespace level, with a class table per
/// exported class whose members are the registry's, under their own names.
class ZQ_CLASS ClientLuaBinder {
public:
    /// Runs at every VM start, after the reflection binding and before any script module. Logs its cost.
    ZQ_NATIVE static void Bind(Engine::LuaState& L);

    /// The form for an argument of unknown type only reports that no binding was made for it.
    static void Bind(const Engine::Value& L);
};

} // namespace ZqPlugins
