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

void EventNotifier::Forward(LuaFramework::LuaClassFunc kind) const {
    static const Engine::Params<Engine::Value> none;
    Forward(kind, none);
}

} // namespace ZqPlugins::ScriptBinding
