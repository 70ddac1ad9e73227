#include "ui/lists/touch_scroll.h"

#include "input/event_system.h"
#include "input/execute_events.h"
#include "runtime/lifetime.h"
#include "scene/scene_object.h"

template <class Handler>
void TouchScroll::Relay(const PointerAction& action, Engine::PointerEventData& eventData,
                        void (Handler::*method)(Engine::PointerEventData&), bool firstOnly) {
    if (_isRelaying) {
        return;
    }
    const Engine::Ref<TouchScroll> keepAlive(this);
    const Engine::ScopedValue<bool> relaying(_isRelaying, true);
    if (action) {
        action(Engine::Ref<Engine::PointerEventData>(&eventData));
    }
    _hits.clear();
    if (const Engine::Ref<Engine::EventSystem> events = Engine::EventSystem::Current()) {
        events->RaycastAll(eventData, _hits);
    }
    const std::vector<Engine::RaycastResult> hits = _hits;
    for (const Engine::RaycastResult& hit : hits) {
        const Engine::Ref<Engine::SceneObject> object = hit.gameObject.Lock();
        if (!object || object.Get() == &sceneObject()) {
            continue;
        }
        Engine::ExecuteEvents::Execute(object, eventData, method);
        if (firstOnly) {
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
