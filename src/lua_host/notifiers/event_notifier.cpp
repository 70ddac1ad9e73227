#include "lua_host/notifiers/event_notifier.h"

namespace ZqPlugins::ScriptBinding {

void EventNotifier::Forward(LuaFramework::LuaClassFunc kind,
                            const Engine::Params<Engine::Value>& arguments) const {
    const Engine::Ref<ScriptBehaviourBinder> owner = binder.Lock();
    if (!owner) {
        return;
    }
    if (const Engine::Ref<IScriptBehaviourProxy> proxy = owner->proxy()) {
        proxy->Raise(kind, arguments);
    }
}

} // namespace ZqPlugins::ScriptBinding
