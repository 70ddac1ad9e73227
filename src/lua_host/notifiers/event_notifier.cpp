/*
 * Raises a script event through the binder's proxy in two ways: with a list of values at each
 * call, or through one kept call that is resolved again when the kind or the script version
 * changes.
 */
#include "lua_host/notifiers/event_notifier.h"

namespace ZqPlugins::ScriptBinding {

void EventNotifier::Forward(LuaFramework::LuaClassFunc kind,
                            const Engine::Params<Engine::Value>& arguments) const {
    ScriptBehaviourBinder* owner = binder.Get();
    if (!owner) {
        return;
    }
    if (const Engine::Ref<IScriptBehaviourProxy>& proxy = owner->proxy()) {
        proxy->Raise(kind, arguments);
    }
}

void EventNotifier::Forward(LuaFramework::LuaClassFunc kind, std::optional<double> number) {
    ScriptBehaviourBinder* owner = binder.Get();
    if (!owner) {
        return;
    }
    if (!_resolved.Matches(kind, owner->scriptVersion())) {
        const Engine::Ref<IScriptBehaviourProxy>& proxy = owner->proxy();
        _resolved = proxy ? proxy->Resolve(kind) : LuaFramework::ResolvedCall();
        if (_resolved.version == 0) {
            // The proxy's own path reports what keeps the call from being made.
            return Forward(kind, number ? Engine::Params<Engine::Value>{Engine::Value(*number)}
                                        : Engine::Params<Engine::Value>());
        }
    }
    // The kept call does not pass through the proxy's `Raise`, so the owner's enabled state is
    // tested here. A disabled owner still gets its call resolved.
    if (owner->Enabled()) {
        _resolved.Run(number);
    }
}

} // namespace ZqPlugins::ScriptBinding
