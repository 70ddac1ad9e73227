#pragma once

#include "canvas/scroll_rect.h"
#include "input/event_handlers.h"
#include "runtime/delegate.h"
#include "scene/behaviour.h"

#include <vector>

namespace ZqFrame {

/// What a pointer listener calls: its own object and the event.
using EventListenerDeleg =
    Engine::Delegate<void(Engine::Ref<Engine::SceneObject>, Engine::Ref<Engine::BaseEventData>),
                     struct EventListenerDelegTag>;

/// The base of the listeners that turn one kind of pointer event on their object into calls of a list of
/// callbacks, in the order added. The same callback may stand in the list more than once.
class ZQ_CLASS PointerEventListener : public Engine::ScriptBehaviour {
public:
    ZQ_TRANSIENT std::vector<EventListenerDeleg> _eventFuncs;
    /// The scroll view that a click listener passes its drags on to.
    ZQ_TRANSIENT Engine::Weak<Engine::ScrollRect> _scrollRect;

    void AddEventCBFunc(const EventListenerDeleg& callback);
    /// Removes its first entry. A listener whose list is then empty destroys itself at once.
    void RemoveEventCBFunc(const EventListenerDeleg& callback);
    /// The listener stays.
    void RemoveEventALLCBF() { _eventFuncs.clear(); }
    void SetScrollRect(const Engine::Ref<Engine::ScrollRect>& scrollRect) { _scrollRect = scrollRect; }

    /// Walks the list by position at its current length, so a callback may add or remove entries.
    void NotifyEventCBFunc(const Engine::Ref<Engine::BaseEventData>& eventData);

protected:
    void OnTeardown() override { _eventFuncs.clear(); }
};

} // namespace ZqFrame
