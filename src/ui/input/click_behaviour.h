#pragma once

#include "input/event_handlers.h"
#include "runtime/event.h"
#include "scene/behaviour.h"

namespace ZqFrame {

using ClickCallback =
    Engine::Delegate<void(Engine::Ref<Engine::SceneObject>, Engine::Ref<Engine::BaseEventData>)>;

/// Forwards clicks on its object to callbacks, and leaves when the last one is removed.
class ZQ_CLASS ClickBehaviour : public Engine::ScriptBehaviour, public Engine::IPointerClickHandler {
public:
    /// Adds the component when the object has none. The same callback twice is called twice.
    static void RegisterEventListener(const Engine::Ref<Engine::SceneObject>& obj,
                                      const ClickCallback& callback);
    /// Removes one registration; the component goes with the last.
    static void UnRegisterEventListener(const Engine::Ref<Engine::SceneObject>& obj,
                                        const ClickCallback& callback);

    void OnPointerClick(Engine::PointerEventData& eventData) override;

private:
    Engine::Event<void(Engine::Ref<Engine::SceneObject>, Engine::Ref<Engine::BaseEventData>)> _clickCB;
};

} // namespace ZqFrame
