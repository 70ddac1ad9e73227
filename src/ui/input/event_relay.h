#pragma once

#include "input/execute_events.h"
#include "scene/scene_object.h"

#include <vector>

namespace ZqFrame {

/// One hand-on of a pointer event to objects other than the one that the event system chose. Every relay
/// that takes part in it shares it: the first one opens it, those that the event reaches through it join
/// it, and each object gets the event once in it. So overlapping relays neither hand an event back and
/// forth nor deliver it twice to what lies beneath them.
class EventRelay {
public:
    /// Opens the hand-on or joins the one under way; the relay's own object counts as reached.
    explicit EventRelay(Engine::SceneObject& relay);
    ~EventRelay();
    EventRelay(const EventRelay&) = delete;
    EventRelay& operator=(const EventRelay&) = delete;

    /// Whether the object has had the event in this hand-on yet; it counts as reached from now on.
    bool Reach(const Engine::Ref<Engine::SceneObject>& object);

    /// Runs the object's handlers of the kind, unless the object had the event already; answers whether it
    /// was handed on.
    template <class Handler, class Data>
    bool HandOn(const Engine::Ref<Engine::SceneObject>& object, Data& data, void (Handler::*method)(Data&)) {
        if (!object || !Reach(object)) {
            return false;
        }
        Engine::ExecuteEvents::Execute(object, data, method);
        return true;
    }

private:
    bool _opened = false;
};

} // namespace ZqFrame
