#pragma once

#include "lua_host/behaviour/script_behaviour_binder.h"
#include "scene/behaviour.h"

namespace ZqPlugins::ScriptBinding {

/// A component that hands one group of the engine's calls to the script side of `binder`, which raises the
/// matching event kinds. It is put on an object only when the object's class declares a kind of its group.
class ZQ_CLASS EventNotifier : public Engine::Behaviour {
public:
    Engine::Weak<ScriptBehaviourBinder> binder;

protected:
    /// Drops the event when the binder is gone.
    void Forward(LuaFramework::LuaClassFunc kind, const Engine::Params<Engine::Value>& arguments) const;
    /// Keeps what it calls while the binder's script version stays, since most such events come every frame.
    /// A kind that takes a number, such as the frame's time, gets `number`.
    void Forward(LuaFramework::LuaClassFunc kind, std::optional<double> number = std::nullopt);

private:
    LuaFramework::ResolvedCall _resolved;
};

} // namespace ZqPlugins::ScriptBinding
