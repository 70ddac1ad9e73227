#pragma once

#include "lua_host/behaviour/lua_class_func.h"
#include "lua_host/behaviour/resolved_call.h"
#include "runtime/value.h"

namespace ZqPlugins::ScriptBinding {

/// The script side of a `ScriptBehaviourBinder`: the binder's own events, and every event that its notifiers
/// forward, by kind.
class ZQ_CLASS IScriptBehaviourProxy {
public:
    virtual ~IScriptBehaviourProxy() = default;

    /// The script instance, made when there is none yet.
    virtual Engine::Value GetScriptHandle() = 0;
    virtual void OnCreate() = 0;
    virtual void OnActivate() = 0;
    virtual void OnFirstFrame() = 0;
    virtual void OnDeactivate() = 0;
    virtual void OnTeardown() = 0;
    virtual void UpdateInEditor() = 0;
    virtual void OnPooledAlloc(const Engine::Value& spawner) = 0;
    virtual void OnPooledGet() = 0;
    virtual void OnPooledRelease() = 0;

    /// An event that a notifier forwards, with its values; it reaches the script only while the binder is
    /// enabled.
    virtual void Raise(LuaFramework::LuaClassFunc kind, const Engine::Params<Engine::Value>& arguments) = 0;

    /// What `Raise` of the kind without values calls, for the binder's current script version; version 0
    /// when there is nothing to call, or when the kind reaches the script some other way.
    ZQ_NATIVE virtual LuaFramework::ResolvedCall Resolve(LuaFramework::LuaClassFunc kind) = 0;
};

} // namespace ZqPlugins::ScriptBinding
