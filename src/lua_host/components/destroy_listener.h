#pragma once

#include "core/objects/ref_disposable.h"
#include "scene/behaviour.h"

namespace ZqPlugins::ScriptBinding {

/// Runs callbacks, in the order they were added, when its scene object is destroyed. An error in one ends
/// the run.
class ZQ_CLASS DestroyListener final : public Engine::ScriptBehaviour {
public:
    /// One registered callback; disposing it takes the callback off again.
    class ZQ_CLASS ListenerObj final : public Engine::Object {
    public:
        ZQ_NATIVE ListenerObj(Engine::Weak<DestroyListener> owner, Engine::Action action)
            : owner(std::move(owner)), action(std::move(action)) {}

        Engine::Weak<DestroyListener> owner;
        Engine::Action action;

        void Dispose();
    };

    std::vector<Engine::Action> onDestroy;

    /// Gets or adds the object's listener and adds the callback to it.
    static Engine::Ref<ListenerObj> ListenerDestroy(const Engine::Ref<Engine::SceneObject>& go,
                                                    const Engine::Action& callback);

    Engine::Action AddDestroyListener(const Engine::Action& act);
    /// Takes off the most recent registration of the callback.
    void RemoveDestroyListener(const Engine::Action& act);
    /// Takes off every callback whose target is of the type.
    void ClearDelegateByTargetType(const Engine::Type& t);
    /// Takes off every callback that calls a Lua function.
    void ClearLuaCallbacks();

protected:
    void OnTeardown() override;
};

} // namespace ZqPlugins::ScriptBinding
