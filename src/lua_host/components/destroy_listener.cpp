/*
 * Keeps a list of callbacks and runs them when the component is torn down. `ListenerDestroy` is
 * the way in from a scene object: it registers the callback and returns a handle that can take it
 * off again. Callbacks can also be dropped in bulk, by the type of their target or because they
 * call into Lua.
 */
#include "lua_host/components/destroy_listener.h"

#include "lua/lua_handles.h"
#include "runtime/listeners.h"
#include "scene/scene_object.h"

namespace ZqPlugins::ScriptBinding {

using namespace Engine;

void DestroyListener::ListenerObj::Dispose() {
    // The handle refers to the listener weakly, so disposing it after the listener is gone does
    // nothing.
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
    // The most recent registration, whether `act` is the key that adding gave or the script's function again.
    RemoveListener(onDestroy, act, std::identity(), Occurrence::Last);
}

void DestroyListener::ClearDelegateByTargetType(const Type& t) {
    std::erase_if(onDestroy, [&t](const Action& action) {
        const Ref<Object> target = action.Target();
        // A callback without a target has no type to compare and stays registered.
        return target && target->GetType().IsA(t);
    });
}

void DestroyListener::ClearLuaCallbacks() {
    std::erase_if(onDestroy, [](const Action& action) {
        return dynamic_cast<const LuaDelegate*>(action.GetCallable().Stored()) != nullptr;
    });
}

void DestroyListener::OnTeardown() {
    // The list is moved out first, so a callback that adds or removes listeners does not disturb
    // the loop. One added during the run is not called by it.
    const std::vector<Action> callbacks = std::exchange(onDestroy, {});
    for (const Action& callback : callbacks) {
        callback();
    }
}

} // namespace ZqPlugins::ScriptBinding
