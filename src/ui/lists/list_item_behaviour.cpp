/*
 * Turns the pointer callbacks of a list cell into item events, passes its drags on to the scroll
 * view and the background's listeners, and tells clicks, long presses and drags apart. A press
 * starts a timer that LateTick advances; OnPointerClick and OnEndDrag compare it with
 * DEFAULT_CLICK_TIME, and a drag is also measured against a distance limit. The pointer handlers
 * hold a reference to the cell, since a listener may destroy it.
 */
#include "ui/lists/list_item_behaviour.h"

#include "scene/time.h"
#include "ui/base/click_gesture.h"
#include "ui/base/ui_event_listener_mgr.h"
#include "ui/input/event_relay.h"

namespace ZqFrame {

ListItemBehaviour::ListItemBehaviour()
    : DEFAULT_CLICK_TIME(UIEventListenerMgr::LimitClickTime),
      _screenWidth(UIEventListenerMgr::ScreenWidth()),
      _screenHeight(UIEventListenerMgr::ScreenHeight()) {}

Engine::Ref<ListItemBehaviour> ListItemBehaviour::Background() const {
    const Engine::Ref<Engine::SceneObject> content = _content.Lock();
    return content ? content->GetComponent<ListItemBehaviour>() : nullptr;
}

void ListItemBehaviour::OnPointerDown(Engine::PointerEventData& eventData) {
    const Engine::Ref<ListItemBehaviour> keepAlive(this);
    OnItemPointerDown(Engine::Ref<Engine::SceneObject>(&sceneObject()), &eventData);
    // Kept for LateTick, which has no event of its own to pass to the long press listeners.
    _pointerEvent = &eventData;
    _isPointerDown = true;
    _pointerDownTimePassed = 0;
    _isOutLimit = false;
    if (const Engine::Ref<Engine::ScrollRect> scroll = _scrollView.Lock()) {
        scroll->StopMovement();
    }
}

void ListItemBehaviour::OnPointerUp(Engine::PointerEventData& eventData) {
    const Engine::Ref<ListItemBehaviour> keepAlive(this);
    // The press ends before the scripts hear of it, so that one that fails or presses again is not undone.
    _isPointerDown = false;
    SetBtnPressColor(_color);
    OnItemPointerUp(&eventData);
}

void ListItemBehaviour::OnPointerClick(Engine::PointerEventData& eventData) {
    const Engine::Ref<ListItemBehaviour> keepAlive(this);
    // The timer stops at release but keeps its value, so the length of the press can still be read
    // here. During a drag the click is left to OnEndDrag, which keeps it from being reported
    // twice.
    const bool isClick = StillAClick() && !_isDrag;
    _isPointerDown = false;
    if (isClick) {
        OnItemPointerClick(&eventData);
    }
}

void ListItemBehaviour::OnPointerEnter(Engine::PointerEventData& eventData) {
    const Engine::Ref<ListItemBehaviour> keepAlive(this);
    OnItemPointEnter(&eventData);
}

void ListItemBehaviour::OnBeginDrag(Engine::PointerEventData& eventData) {
    const Engine::Ref<ListItemBehaviour> keepAlive(this);
    const Engine::Ref<Engine::SceneObject> cell(&sceneObject());
    _pointerEvent = &eventData;
    _isDrag = true;
    _isOutLimit = false;
    _beginDragPointer = eventData.position;
    OnItemBeginDrag(cell, &eventData);
    EventRelay::HandOnFrom(sceneObject(), _scrollView.Lock(), eventData,
                           &Engine::IBeginDragHandler::OnBeginDrag);
    if (const Engine::Ref<ListItemBehaviour> background = Background()) {
        background->OnItemBeginDrag(cell, &eventData);
    }
}

void ListItemBehaviour::OnDrag(Engine::PointerEventData& eventData) {
    const Engine::Ref<ListItemBehaviour> keepAlive(this);
    const Engine::Ref<Engine::SceneObject> cell(&sceneObject());
    _pointerEvent = &eventData;
    EventRelay::HandOnFrom(sceneObject(), _scrollView.Lock(), eventData, &Engine::IDragHandler::OnDrag);
    if (!_isOutLimit &&
        LeftClickLimit(_beginDragPointer, eventData.position, {_screenWidth, _screenHeight})) {
        // Stays set for the rest of the drag, even if the pointer returns to its start; the next
        // press or drag clears it.
        _isOutLimit = true;
        SetBtnPressColor(1);
    }
    OnItemDrag(cell, &eventData);
    if (const Engine::Ref<ListItemBehaviour> background = Background()) {
        background->OnItemDrag(cell, &eventData);
    }
}

void ListItemBehaviour::OnEndDrag(Engine::PointerEventData& eventData) {
    const Engine::Ref<ListItemBehaviour> keepAlive(this);
    const Engine::Ref<Engine::SceneObject> cell(&sceneObject());
    _pointerEvent = &eventData;
    if (const Engine::Ref<Engine::ScrollRect> scroll = _scrollView.Lock()) {
        EventRelay relay(sceneObject(), eventData, &Engine::IEndDragHandler::OnEndDrag);
        if (relay.Reach(Engine::Ref<Engine::Component>(scroll))) {
            // The speed is doubled before the scroll view's own end of drag runs, so that call
            // already sees the raised value.
            scroll->SetVelocity(scroll->Velocity() * 2.0f);
            scroll->OnEndDrag(eventData);
        }
    }
    // A short drag that never left the tolerance is still a click. With a time limit of 0.5
    // seconds, one of 0.3 seconds within the tolerance counts and one of 0.6 does not.
    const bool isClick = StillAClick() && !_isOutLimit;
    _isDrag = false;
    _isPointerDown = false;
    SetBtnPressColor(_color);
    if (isClick && OnItemPointerClick) {
        OnItemPointerClick(&eventData);
    }
    OnItemEndDrag(cell, &eventData);
    if (const Engine::Ref<ListItemBehaviour> background = Background()) {
        background->OnItemEndDrag(cell, &eventData);
    }
}

void ListItemBehaviour::LateTick() {
    if (!_isPointerDown) {
        return;
    }
    _pointerDownTimePassed += Engine::Time::DeltaTime();
    if (_pointerDownTimePassed > DEFAULT_CLICK_TIME && !_isOutLimit && OnItemLongDown) {
        const Engine::Ref<ListItemBehaviour> keepAlive(this);
        // Ends the counting, so a press reports at most one long press. The timer is already past
        // the limit, so a later release is not taken for a click either.
        _isPointerDown = false;
        OnItemLongDown(_pointerEvent);
    }
    if (_pointerDownTimePassed > DEFAULT_CLICK_TIME) {
        SetBtnPressColor(1);
    }
}

void ListItemBehaviour::SetBtnPressColor(float grey) {
    SetPressedGrey(*this, grey);
}

} // namespace ZqFrame
