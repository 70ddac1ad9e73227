/*
 * Tells a click from a long press or a drag before it notifies its listeners. A press resets the
 * clock, `Tick` advances it, and the notification comes from `OnPointerClick` or, after a drag
 * that stayed within the limit, from `OnEndDrag`. Drag events are also handed on through
 * `EventRelay`.
 */
#include "ui/base/pointer_click_listener.h"

#include "scene/time.h"
#include "ui/base/click_gesture.h"
#include "ui/base/ui_event_listener_mgr.h"
#include "ui/input/event_relay.h"

namespace ZqFrame {

PointerClickListener::PointerClickListener()
    : _clickTime(UIEventListenerMgr::LimitClickTime),
      _screenWidth(UIEventListenerMgr::ScreenWidth()),
      _screenHeight(UIEventListenerMgr::ScreenHeight()) {}

void PointerClickListener::OnPointerDown(Engine::PointerEventData&) {
    _isPointerDown = true;
    _pointerDownTimePassed = 0;
}

void PointerClickListener::Tick() {
    if (!_isPointerDown) {
        return;
    }
    _pointerDownTimePassed += Engine::Time::DeltaTime();
    // Once the press no longer counts as a click, the pressed colour turns white while the pointer
    // is still down.
    if (!StillAClick()) {
        SetBtnPressColor(1);
    }
}

void PointerClickListener::OnPointerUp(Engine::PointerEventData&) {
    // Puts the grey back for the next press.
    SetBtnPressColor(PressedGrey);
}

void PointerClickListener::OnPointerClick(Engine::PointerEventData& eventData) {
    // During a drag the click is left to `OnEndDrag`, so that it is not sent twice.
    const bool isClick = StillAClick() && !_isDrag;
    // The press ends before the listeners hear of it, so that one that fails or presses again is not undone.
    _isPointerDown = false;
    if (isClick) {
        NotifyEventCBFunc(&eventData);
    }
}

void PointerClickListener::OnBeginDrag(Engine::PointerEventData& eventData) {
    _isDrag = true;
    _isOutLimit = false;
    EventRelay::HandOnFrom(sceneObject(), _scrollRect.Lock(), eventData,
                           &Engine::IBeginDragHandler::OnBeginDrag);
    _beginDragPointer = eventData.position;
}

void PointerClickListener::OnDrag(Engine::PointerEventData& eventData) {
    EventRelay::HandOnFrom(sceneObject(), _scrollRect.Lock(), eventData, &Engine::IDragHandler::OnDrag);
    // Once past the limit, the flag holds until the next drag begins: moving back does not make it
    // a click again.
    if (!_isOutLimit &&
        LeftClickLimit(_beginDragPointer, eventData.position, {_screenWidth, _screenHeight})) {
        _isOutLimit = true;
        SetBtnPressColor(1);
    }
}

void PointerClickListener::OnEndDrag(Engine::PointerEventData& eventData) {
    // A handler called below may drop the last other reference to this object; this one keeps it
    // valid to the end.
    const Engine::Ref<PointerClickListener> keepAlive(this);
    EventRelay::HandOnFrom(sceneObject(), _scrollRect.Lock(), eventData, &Engine::IEndDragHandler::OnEndDrag);
    const bool isClick = StillAClick() && !_isOutLimit;
    _isDrag = false;
    _isPointerDown = false;
    // Flags and colour are settled before the listeners run, since a listener may change this
    // object.
    SetBtnPressColor(PressedGrey);
    if (isClick) {
        NotifyEventCBFunc(&eventData);
    }
}

void PointerClickListener::SetBtnPressColor(float grey) {
    SetPressedGrey(*this, grey);
}

} // namespace ZqFrame
