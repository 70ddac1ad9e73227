#pragma once

#include "input/execute_events.h"
#include "scene/component.h"
#include "scene/scene_object.h"

#include <vector>

namespace ZqFrame {

/// One hand-on of a pointer event to objects other than the one that the event system chose. Every relay
/// that takes part in it shares it: the first one opens it, those that the event reaches through it join
/// it, and each object gets the event once in it. So overlapping relays neither hand an event back and
/// forth nor deliver it twice to what lies beneath them. A relay may also hand the event to one component
/// alone, such as a cell's scroll view; the other handlers of its object can still get it later.
class EventRelay {
public:
    /// Opens the hand-on or joins the one under way; the relay's own object counts as reached.
    explicit EventRelay(Engine::SceneObject& relay);
    ~EventRelay();
    EventRelay(const EventRelay&) = delete;
    EventRelay& operator=(const EventRelay&) = delete;

    /// Whether the object has had the event in this hand-on yet; it counts as reached from now on.
    bool Reach(const Engine::Ref<Engine::SceneObject>& object);
    /// Whether the component has had the event in this hand-on yet, by itself or with its object; it counts
    /// as reached from now on.
    bool Reach(const Engine::Ref<Engine::Component>& component);

    /// Runs the object's handlers of the kind, but for those that had the event already; answers whether it
    /// was handed on.
    template <class Handler, class Data>
    bool HandOn(const Engine::Ref<Engine::SceneObject>& object, Data& data, void (Handler::*method)(Data&)) {
        if (!object || !Reach(object)) {
            return false;
        }
        Engine::ExecuteEvents::Execute(object, data, method, &EventRelay::HadAlone);
        return true;
    }

    /// Runs the component's handler of the kind, unless it had the event already; answers whether it was
    /// handed on.
    template <class Target, class Handler, class Data>
    bool HandOnTo(const Engine::Ref<Target>& component, Data& data, void (Handler::*method)(Data&)) {
        if (!component || !Reach(Engine::Ref<Engine::Component>(component))) {
            return false;
        }
        (component.Get()->*method)(data);
        return true;
    }

private:
    /// Whether the component had the event by itself.
    static bool HadAlone(const Engine::Component& component);

    bool _opened = false;
};

} // namespace ZqFrame
