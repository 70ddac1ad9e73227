/*
 * Press, tick and release share one flag and one timer: the press starts them, the tick ends the
 * count with the long action, and the release ends it with the up action, at once or through a
 * delayed routine.
 */
#include "ui/base/pointer_down_up_listener.h"

#include "scene/time.h"
#include "ui/base/ui_event_listener_mgr.h"

namespace ZqFrame {

PointerDownUpListener::PointerDownUpListener() : _clickTime(UIEventListenerMgr::LimitClickTime) {}

void PointerDownUpListener::Call(const PointerObjectAction& action) {
    if (action) {
        action(Engine::Ref<Engine::SceneObject>(sceneObject()));
    }
}

void PointerDownUpListener::OnPointerDown(Engine::PointerEventData& eventData) {
    _pointerEventData = &eventData;
    _frame = Engine::Time::FrameCount();
    _isPointerDown = true;
    _pointerDownTimePassed = 0;
    Call(pointerDownAction);
}

void PointerDownUpListener::OnPointerUp(Engine::PointerEventData&) {
    // An up event that comes while a delayed release still waits replaces it, so the up action
    // runs once for the two.
    if (_cor) {
        StopRoutine(_cor);
        _cor = {};
    }
    if (Engine::Time::FrameCount() == _frame) {
        _cor = StartRoutine(ReleaseLater());
        return;
    }
    Release();
}

Engine::Steps PointerDownUpListener::ReleaseLater() {
    co_yield Engine::WaitSeconds(SameFrameReleaseDelay);
    _cor = {};
    Release();
}

void PointerDownUpListener::Release() {
    _isPointerDown = false;
    Call(pointerUpAction);
}

void PointerDownUpListener::Tick() {
    if (!_isPointerDown) {
        return;
    }
    _pointerDownTimePassed += Engine::Time::DeltaTime();
    if (_pointerDownTimePassed > _clickTime) {
        // Cleared first, so the long action runs once a press; the later release still calls the
        // up action.
        _isPointerDown = false;
        Call(pointerLongAction);
    }
}

} // namespace ZqFrame
