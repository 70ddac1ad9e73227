#pragma once

#include "input/event_handlers.h"
#include "input/pointer_event_data.h"
#include "runtime/delegate.h"
#include "scene/behaviour.h"

#include <vector>

/// Lies over other UI: it tells scripts of presses and drags, then hands the same events to what lies under
/// the pointer, so that a scroll view beneath still scrolls. A click goes to the first object beneath only.
class ZQ_CLASS TouchScroll : public Engine::Behaviour,
                             public Engine::IBeginDragHandler,
                             public Engine::IDragHandler,
                             public Engine::IEndDragHandler,
                             public Engine::IPointerDownHandler,
                             public Engine::IPointerUpHandler,
                             public Engine::IPointerClickHandler {
public:
    using PointerAction = Engine::Delegate<void(Engine::Ref<Engine::PointerEventData>)>;

    ZQ_TRANSIENT PointerAction onBeginDragAction;
    ZQ_TRANSIENT PointerAction onDragAction;
    ZQ_TRANSIENT PointerAction onEndDragAction;
    ZQ_TRANSIENT PointerAction onPointerDownAction;
    ZQ_TRANSIENT PointerAction onPointerUpAction;
    ZQ_TRANSIENT PointerAction onPointerClickAction;

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

private:
    /// Calls the action, then hands the event to every object under the pointer but its own, or to the
    /// first only. Overlapping layers share one hand-on, so each object beneath gets the event once.
    template <class Handler>
    void Relay(const PointerAction& action, Engine::PointerEventData& eventData,
               void (Handler::*method)(Engine::PointerEventData&), bool firstOnly = false);

    std::vector<Engine::RaycastResult> _hits;
};
