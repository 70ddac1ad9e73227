/*
 * Joins one input handler interface to the shared callback list in each class. The input system's
 * call arrives at the override, which passes the event on to `NotifyEventCBFunc`, and that runs
 * the list in order. The classes hold no state, so a callback gets the event just as it came in.
 */
#pragma once

#include "ui/base/pointer_event_listener.h"

/// The listeners that call their callbacks on one kind of event each, with nothing of their own.

namespace ZqFrame {

// Calls back at the press itself, without waiting to see whether it becomes a click, a hold or a
// drag.
class ZQ_CLASS PointerDownListener : public PointerEventListener, public Engine::IPointerDownHandler {
public:
    void OnPointerDown(Engine::PointerEventData& eventData) override { NotifyEventCBFunc(&eventData); }
};

class ZQ_CLASS PointerUpListener : public PointerEventListener, public Engine::IPointerUpHandler {
public:
    void OnPointerUp(Engine::PointerEventData& eventData) override { NotifyEventCBFunc(&eventData); }
};

class ZQ_CLASS PointerEnterListener : public PointerEventListener, public Engine::IPointerEnterHandler {
public:
    void OnPointerEnter(Engine::PointerEventData& eventData) override { NotifyEventCBFunc(&eventData); }
};

class ZQ_CLASS PointerExitListener : public PointerEventListener, public Engine::IPointerExitHandler {
public:
    void OnPointerExit(Engine::PointerEventData& eventData) override { NotifyEventCBFunc(&eventData); }
};

// Hears one phase of a drag; an object that follows a drag from start to end needs `DragListener`
// and `EndDragListener` as well.
class ZQ_CLASS BeginDragListener : public PointerEventListener, public Engine::IBeginDragHandler {
public:
    void OnBeginDrag(Engine::PointerEventData& eventData) override { NotifyEventCBFunc(&eventData); }
};

class ZQ_CLASS DragListener : public PointerEventListener, public Engine::IDragHandler {
public:
    void OnDrag(Engine::PointerEventData& eventData) override { NotifyEventCBFunc(&eventData); }
};

class ZQ_CLASS EndDragListener : public PointerEventListener, public Engine::IEndDragHandler {
public:
    void OnEndDrag(Engine::PointerEventData& eventData) override { NotifyEventCBFunc(&eventData); }
};

class ZQ_CLASS SelectListener : public PointerEventListener, public Engine::ISelectHandler {
public:
    // The event is declared as the base type here, so a callback can't count on pointer data.
    void OnSelect(Engine::BaseEventData& eventData) override { NotifyEventCBFunc(&eventData); }
};

} // namespace ZqFrame
