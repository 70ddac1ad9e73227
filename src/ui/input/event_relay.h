#pragma once

#include "input/execute_events.h"
#include "scene/component.h"
#include "scene/scene_object.h"

#include <memory>
#include <typeindex>
#include <vector>

namespace ZqFrame {

/// One hand-on of a pointer event to objects other than the one that the event system chose. A hand-on is
/// keyed by the event: its data and its kind. Every relay that takes part in it shares it: the first one
/// opens it, those that the same event reaches through it join it, and each object gets the event once in
/// it. So overlapping relays neither hand an event back and forth nor deliver it twice to what lies beneath
/// them, while another event raised meanwhile, such as a click from inside a pointer-up callback, has a
/// hand-on of its own. A relay may also hand the event to one component alone, such as a cell's scroll
/// view; the other handlers of its object can still get it later.
class EventRelay {
public:
    /// Opens the hand-on of the event that `method` handles with `data`, or joins the one under way; the
    /// relay's own object counts as reached.
    template <class Handler, class Data>
    EventRelay(Engine::SceneObject& relay, const Data& data, void (Handler::* /*method*/)(Data&))
        : EventRelay(relay, Key{&data, typeid(Handler)}) {}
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
        Engine::ExecuteEvents::Execute(
            object, data, method, [this](const Engine::Component& component) { return Holds(component); });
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

    /// Hands the event to one component, in the hand-on of the event.
    template <class Target, class Handler, class Data>
    static bool HandOnFrom(Engine::SceneObject& relay, const Engine::Ref<Target>& component, Data& data,
                           void (Handler::*method)(Data&)) {
        return EventRelay(relay, data, method).HandOnTo(component, data, method);
    }

private:
    struct Key {
        const void* data;
        std::type_index kind;

        bool operator==(const Key&) const = default;
    };

    /// What one hand-on has reached, held until it ends.
    struct Reached {
        Key key;
        std::vector<Engine::Ref<Engine::SceneMember>> members;
    };

    EventRelay(Engine::SceneObject& relay, Key key);

    /// The hand-ons under way, innermost last. The event system runs on the main thread only.
    static std::vector<std::shared_ptr<Reached>>& Open();
    bool Holds(const Engine::SceneMember& member) const;

    std::shared_ptr<Reached> _reached;
    bool _opened = false;
};

} // namespace ZqFrame
