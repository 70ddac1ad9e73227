/*
 * Forwards the object's lifecycle and pool events to a script-side proxy, which the first of them
 * makes through `proxyCreator`. While no creator is installed the events are dropped, and the next
 * one tries again. Gaining or losing the proxy takes a new version number, so calls resolved
 * before it no longer match.
 */
#include "lua_host/behaviour/script_behaviour_binder.h"

#include "runtime/console.h"

namespace ZqPlugins::ScriptBinding {

using namespace Engine;

const Ref<IScriptBehaviourProxy>& ScriptBehaviourBinder::proxy() {
    if (!_proxy && proxyCreator) {
        _proxy = proxyCreator(Ref<ScriptBehaviourBinder>(this));
        ScriptChanged();
    }
    return _proxy;
}

void ScriptBehaviourBinder::ScriptChanged() {
    // One counter serves all binders, so two of them never share a number; the first handed out is
    // 1, which leaves 0 to mean none.
    static std::uint64_t last = 0;
    _scriptVersion = ++last;
}

void ScriptBehaviourBinder::OnCreate() {
    if (const auto script = proxy()) {
        script->OnCreate();
    }
}

void ScriptBehaviourBinder::OnFirstFrame() {
    if (const auto script = proxy()) {
        script->OnFirstFrame();
    }
}

void ScriptBehaviourBinder::OnActivate() {
    if (const auto script = proxy()) {
        script->OnActivate();
    }
}

void ScriptBehaviourBinder::OnDeactivate() {
    if (const auto script = proxy()) {
        script->OnDeactivate();
    }
}

void ScriptBehaviourBinder::OnTeardown() {
    // Reads the field instead of calling `proxy()`, so a binder that never had a script side does
    // not make one just to tear it down. The local reference keeps the proxy alive through its own
    // teardown.
    if (const Ref<IScriptBehaviourProxy> script = std::exchange(_proxy, nullptr)) {
        ScriptChanged();
        Guarded([&] { script->OnTeardown(); });
    }
    ZqBehaviour::OnTeardown();
}

void ScriptBehaviourBinder::OnPooledAlloc(const Ref<Component>& spawner) {
    if (const auto script = proxy()) {
        script->OnPooledAlloc(Value(spawner));
    }
}

void ScriptBehaviourBinder::OnPooledGet() {
    if (const auto script = proxy()) {
        script->OnPooledGet();
    }
}

void ScriptBehaviourBinder::OnPooledRelease() {
    if (const auto script = proxy()) {
        script->OnPooledRelease();
    }
}

} // namespace ZqPlugins::ScriptBinding
