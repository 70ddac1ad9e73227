#pragma once

#include "lua/lua_handles.h"
#include "lua_host/behaviour/lua_class_func.h"

#include <cstdint>
#include <optional>

namespace LuaFramework {

/// A behaviour's function of one kind with its instance, as registry entries of their VM, so that an event
/// raised every frame need not walk from its notifier to the instance. It stands for one version of a
/// binder's script side (`ScriptBehaviourBinder::scriptVersion`); once that VM is closed it calls nothing.
struct ResolvedCall {
    /// 0 for none.
    std::uint64_t version = 0;
    LuaClassFunc kind{};
    Engine::Weak<Engine::LuaState> vm;
    int function = 0;
    int instance = 0;

    bool Matches(LuaClassFunc wanted, std::uint64_t current) const {
        return version != 0 && version == current && kind == wanted;
    }

    /// Calls the function with the instance and, if given, a number; an error in it throws `LuaException`.
    void Run(std::optional<double> number = std::nullopt) const;
};

} // namespace LuaFramework
