/*
 * Turns the mouse or the first touch of a frame into at most one hit test, and passes the outcome
 * to the virtual down, move and up hooks. Tick picks the kind of press, and HitStep raycasts
 * through the event system with the graphic's raycast flag raised for that call alone. The hooks
 * run only if this object is among the hits. The graphic and the event system are cached weakly
 * and looked up again once they are gone.
 */
#include "ui/input/no_block_pointer_handler.h"

#include "input/input.h"
#include "scene/scene_object.h"

namespace ZqFrame {

Engine::Ref<Engine::Graphic> NoBlockPointerHandler::graphic() {
    Engine::Ref<Engine::Graphic> found = _graphic.Lock();
    if (!found) {
        found = GetComponent<Engine::Graphic>();
        _graphic = found;
    }
    return found;
}

Engine::Ref<Engine::EventSystem> NoBlockPointerHandler::eventSystem() {
    Engine::Ref<Engine::EventSystem> found = _eventSystem.Lock();
    if (!found) {
        found = Engine::EventSystem::Current();
        _eventSystem = found;
    }
    return found;
}

Engine::Ref<Engine::PointerEventData> NoBlockPointerHandler::pointerData() {
    const Engine::Ref<Engine::EventSystem> events = eventSystem();
    if (!events) {
        _pointerData = nullptr;
        return nullptr;
    }
    // Pointer data is tied to the event system it was made under, so a new event system gets fresh
    // data.
    if (!_pointerData || _pointerDataOwner.Lock() != events) {
        _pointerData = Engine::New<Engine::PointerEventData>();
        _pointerDataOwner = events;
    }
    return _pointerData;
}

void NoBlockPointerHandler::OnFirstFrame() {
    ScriptBehaviour::OnFirstFrame();
    // Off from the first frame, so the graphic takes no hits outside HitStep's own raycast.
    if (const Engine::Ref<Engine::Graphic> target = graphic()) {
        target->SetRaycastTarget(false);
    }
}

void NoBlockPointerHandler::Tick() {
    if (Engine::Input::MousePresent()) {
        const Engine::Vector3 mouse = Engine::Input::MousePosition();
        const bool down = Engine::Input::GetMouseButtonDown(0);
        const bool up = Engine::Input::GetMouseButtonUp(0);
        // Tested before the single cases: otherwise a click that starts and ends within one frame
        // would count as a down and lose its up.
        if (down && up) {
            HitStep(Press::PressedAndReleased, {mouse.x, mouse.y});
        } else if (down) {
            HitStep(Press::Pressed, {mouse.x, mouse.y});
        } else if (up) {
            HitStep(Press::Released, {mouse.x, mouse.y});
        } else if (Engine::Input::GetMouseButton(0)) {
            HitStep(Press::Unchanged, {mouse.x, mouse.y});
        }
        return;
    }
    if (Engine::Input::TouchCount() == 0) {
        return;
    }
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    switch (touch.phase) {
    case Engine::TouchPhase::Moved:
    case Engine::TouchPhase::Stationary: {
        const Engine::Vector3 pointer = Engine::Input::MousePosition();
        HitStep(Press::Unchanged, {pointer.x, pointer.y});
        break;
    }
    case Engine::TouchPhase::Began:
        HitStep(Press::Pressed, touch.position);
        break;
    case Engine::TouchPhase::Ended:
        HitStep(Press::Released, touch.position);
        break;
    // Other phases report nothing, so a down is not sure to be followed by an up.
    default:
        break;
    }
}

void NoBlockPointerHandler::HitStep(Press press, Engine::Vector2 position) {
    const Engine::Ref<Engine::PointerEventData> data = pointerData();
    const Engine::Ref<Engine::EventSystem> events = eventSystem();
    const Engine::Ref<Engine::Graphic> target = graphic();
    if (!data || !events || !target) {
        return;
    }
    data->Reset();
    data->position = position;
    // The raycast skips graphics whose flag is off, so it must be on here and off again before any
    // hook runs.
    target->SetRaycastTarget(true);
    events->RaycastAll(*data, tempResult);
    target->SetRaycastTarget(false);
    const Engine::SceneObject* self = &sceneObject();
    for (const Engine::RaycastResult& result : tempResult) {
        if (result.gameObject.Lock().Get() != self) {
            continue;
        }
        // A hook may destroy this component, and the reference holds it until the last hook
        // returns.
        const Engine::Ref<NoBlockPointerHandler> keepAlive(this);
        switch (press) {
        case Press::Pressed:
            OnNoBlockPointerDown();
            break;
        case Press::Released:
            OnNoBlockPointerUp();
            break;
        case Press::PressedAndReleased:
            OnNoBlockPointerDown();
            OnNoBlockPointerUp();
            break;
        case Press::Unchanged:
            OnNoBlockPointerMove();
            break;
        }
        return;
    }
}

} // namespace ZqFrame
