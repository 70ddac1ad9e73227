#include "lua_host/components/destroy_listener.h"

#include "lua/lua_handles.h"
#include "scene/scene_object.h"

namespace ZqPlugins::ScriptBinding {

using namespace Engine;

void DestroyListener::ListenerObj::Dispose() {
    if (DestroyListener* listener = owner.Get()) {
        listener->RemoveDestroyListener(action);
    }
}

Ref<DestroyListener::ListenerObj> DestroyListener::ListenerDestroy(const Ref<SceneObject>& go,
                                                                   const Action& callback) {
    const Ref<DestroyListener> listener = go->GetOrAddComponent<DestroyListener>();
    listener->AddDestroyListener(callback);
    return New<ListenerObj>(Weak<DestroyListener>(listener), callback);
}

Action DestroyListener::AddDestroyListener(const Action& act) {
    onDestroy.push_back(act);
    return act;
}

void DestroyListener::RemoveDestroyListener(const Action& act) {
    const auto found = std::find(onDestroy.rbegin(), onDestroy.rend(), act);
    if (found != onDestroy.rend()) {
        onDestroy.erase(std::next(found).base());
    }
}

void DestroyListener::ClearDelegateByTargetType(const Type& t) {
    std::erase_if(onDestroy, [&t](const Action& action) {
        const Ref<Object> target = action.Target();
        return target && target->GetType().IsA(t);
    });
}

void DestroyListener::ClearLuaCallbacks() {
    std::erase_if(onDestroy, [](const Action& action) {
        return dynamic_cast<const LuaDelegate*>(action.GetCallable().Stored()) != nullptr;
    });
}

void DestroyListener::OnTeardown() {
    const std::vector<Action> callbacks = std::exchange(onDestroy, {});
    for (const Action& callback : callbacks) {
        callback();
    }
}

} // namespace ZqPlugins::ScriptBinding
