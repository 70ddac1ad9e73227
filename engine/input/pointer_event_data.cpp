/*
 * Connects event data to the current event system's selection and to the cameras of the raycasters
 * that made its hits.
 */
#include "input/pointer_event_data.h"

#include "input/base_raycaster.h"
#include "input/event_system.h"
#include "render/camera.h"

namespace Engine {
namespace {

Ref<Camera> CameraOf(const RaycastResult& result) {
    // The result holds its raycaster weakly, so one that is gone gives no camera.
    const Ref<BaseRaycaster> module = result.module.Lock();
    return module ? module->EventCamera() : nullptr;
}

} // namespace

Ref<SceneObject> BaseEventData::SelectedObject() const {
    const Ref<EventSystem> system = EventSystem::Current();
    return system ? system->CurrentSelectedGameObject() : nullptr;
}

void BaseEventData::SetSelectedObject(const Ref<SceneObject>& object) {
    // Without a current event system there is no selection to change, and the call does nothing.
    if (const Ref<EventSystem> system = EventSystem::Current()) {
        system->SetSelectedGameObject(object);
    }
}

Ref<Camera> PointerEventData::EnterEventCamera() const {
    return CameraOf(pointerCurrentRaycast);
}

Ref<Camera> PointerEventData::PressEventCamera() const {
    return CameraOf(pointerPressRaycast);
}

} // namespace Engine
