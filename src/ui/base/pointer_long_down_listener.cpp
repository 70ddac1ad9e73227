/*
 * Adds up frame time while a press is down and calls the list when the sum exceeds the click time;
 * an earlier release stops the count.
 */
#include "ui/base/pointer_long_down_listener.h"

#include "scene/time.h"
#include "ui/base/ui_event_listener_mgr.h"

namespace ZqFrame {

PointerLongDownListener::PointerLongDownListener() : _clickTime(UIEventListenerMgr::LimitClickTime) {}

void PointerLongDownListener::OnPointerDown(Engine::PointerEventData& eventData) {
    _pointerEventData = &eventData;
    _pointerDownTimePassed = 0;
    _isPointerDown = true;
}

void PointerLongDownListener::OnPointerUp(Engine::PointerEventData&) {
    _isPointerDown = false;
}

void PointerLongDownListener::Tick() {
    if (!_isPointerDown) {
        return;
    }
    _pointerDownTimePassed += Engine::Time::DeltaTime();
    if (_pointerDownTimePassed > _clickTime) {
        // Cleared before the callbacks, which may destroy this listener by removing its last
        // entry.
        _isPointerDown = false;
        NotifyEventCBFunc(_pointerEventData);
    }
}

} // namespace ZqFrame
