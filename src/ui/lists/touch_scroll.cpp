/*
 * Sends each pointer event first to the script's action and then, through `Relay`, to the objects
 * that a raycast finds at the pointer. The handlers differ only in the action and interface method
 * they pass, and in that a click stops at the first object that takes it.
 */
#include "ui/lists/touch_scroll.h"

#include "input/event_system.h"
#include "scene/scene_object.h"
#include "ui/input/event_relay.h"

template <class Handler>
void TouchScroll::Relay(const PointerAction& action, Engine::PointerEventData& eventData,
                        void (Handler::*method)(Engine::PointerEventData&), bool firstOnly) {
    // The action or a handler beneath may destroy this object during the relay.
    const Engine::Ref<TouchScroll> keepAlive(this);
    ZqFrame::EventRelay relay(sceneObject(), eventData, method);
    if (action) {
        action(Engine::Ref<Engine::PointerEventData>(&eventData));
    }
    _hits.clear();
    // Without a current event system the list stays empty and only the action runs.
    if (const Engine::Ref<Engine::EventSystem> events = Engine::EventSystem::Current()) {
        events->RaycastAll(eventData, _hits);
    }
    // A copy, because a handler may lead back into `Relay`, which refills `_hits`.
    const std::vector<Engine::RaycastResult> hits = _hits;
    for (const Engine::RaycastResult& hit : hits) {
        // Stops at the first hit for which `HandOn` returns true, which need not be the first hit.
        if (relay.HandOn(hit.gameObject.Lock(), eventData, method) && firstOnly) {
            break;
        }
    }
}

void TouchScroll::OnBeginDrag(Engine::PointerEventData& eventData) {
    Relay(onBeginDragAction, eventData, &Engine::IBeginDragHandler::OnBeginDrag);
}

void TouchScroll::OnDrag(Engine::PointerEventData& eventData) {
    Relay(onDragAction, eventData, &Engine::IDragHandler::OnDrag);
}

void TouchScroll::OnEndDrag(Engine::PointerEventData& eventData) {
    Relay(onEndDragAction, eventData, &Engine::IEndDragHandler::OnEndDrag);
}

void TouchScroll::OnPointerDown(Engine::PointerEventData& eventData) {
    Relay(onPointerDownAction, eventData, &Engine::IPointerDownHandler::OnPointerDown);
}

void TouchScroll::OnPointerUp(Engine::PointerEventData& eventData) {
    Relay(onPointerUpAction, eventData, &Engine::IPointerUpHandler::OnPointerUp);
}

void TouchScroll::OnPointerClick(Engine::PointerEventData& eventData) {
    Relay(onPointerClickAction, eventData, &Engine::IPointerClickHandler::OnPointerClick, true);
}
