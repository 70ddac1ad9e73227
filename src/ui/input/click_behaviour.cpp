/*
 * Static calls add and remove callbacks on a component that they attach on demand, and a click
 * runs the callbacks with the object and the event data.
 */
#include "ui/input/click_behaviour.h"

#include "input/pointer_event_data.h"
#include "scene/engine_object.h"
#include "scene/scene_object.h"

namespace ZqFrame {

void ClickBehaviour::RegisterEventListener(const Engine::Ref<Engine::SceneObject>& obj,
                                           const ClickCallback& callback) {
    if (!obj) {
        return;
    }
    obj->GetOrAddComponent<ClickBehaviour>()->_clickCB.Add(callback);
}

void ClickBehaviour::UnRegisterEventListener(const Engine::Ref<Engine::SceneObject>& obj,
                                             const ClickCallback& callback) {
    const Engine::Ref<ClickBehaviour> click = obj ? obj->GetComponent<ClickBehaviour>() : nullptr;
    if (!click) {
        return;
    }
    click->_clickCB.Remove(callback);
    // After two registrations the first removal leaves a count of 1 and the component stays; the
    // second brings 0 and destroys it.
    if (click->_clickCB.Count() == 0) {
        Engine::Destroy(click);
    }
}

void ClickBehaviour::OnPointerClick(Engine::PointerEventData& eventData) {
    if (_clickCB.Count() > 0) {
        // A callback may unregister itself and so destroy this component; the reference keeps it,
        // and the event being run, alive until the call returns.
        const Engine::Ref<ClickBehaviour> keepAlive(this);
        _clickCB(Engine::Ref<Engine::SceneObject>(&sceneObject()), &eventData);
    }
}

} // namespace ZqFrame
