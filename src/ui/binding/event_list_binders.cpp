/*
 * Runs an effect when a bound member changes. `Init` installs an action on the binding info, and
 * the action hands each incoming value to `EventValueWatch`. Only a value that the watch reports
 * as changed goes on to the authored handlers or to "PlayAnim".
 */
#include "ui/binding/event_list_binders.h"

#include "reflect/member.h"
#include "scene/scene_object.h"

namespace ZqPlugins {
namespace {

/// The same object, or the same plain value: numbers and texts arrive fresh with each change.
bool SameValue(const Engine::Value& a, const Engine::Value& b) {
    if (a.IsObject() || b.IsObject()) {
        return a.AsObject().StoredObject() == b.AsObject().StoredObject();
    }
    // Two plain values never count as the same, so 5 followed by 5 fires again.
    return false;
}

} // namespace

bool EventValueWatch::Changed(const Engine::Value& value) {
    // The first value is only stored as the starting point; an empty optional tells "nothing seen
    // yet" apart from a nil value.
    if (!_oldValue) {
        _oldValue = value;
        return false;
    }
    if (SameValue(*_oldValue, value)) {
        return false;
    }
    _oldValue = value;
    return true;
}

void EventListBinder::Init() {
    if (IsInit) {
        return;
    }
    IsInit = true;
    _watch->Forget();
    // The action is stored in an info that the binder owns, so a strong reference here would form
    // a cycle and keep the binder alive.
    const Engine::Weak<EventListBinder> self(this);
    EventBinding->Filters = BindingFilter::Properties;
    EventBinding->Action = [self](Engine::Value value) {
        const Engine::Ref<EventListBinder> binder = self.Lock();
        if (binder && binder->_watch->Changed(value)) {
            binder->eventAction.Invoke();
        }
    };
}

void ZqEventListBinder::Init() {
    if (IsInit) {
        return;
    }
    IsInit = true;
    // `OnDeactivate` clears `IsInit`, so this runs again on reactivation and the next value only
    // sets a new starting point.
    _watch->Forget();
    const Engine::Weak<ZqEventListBinder> self(this);
    EventBinding->Filters = BindingFilter::Properties;
    EventBinding->Action = [self](Engine::Value value) {
        const Engine::Ref<ZqEventListBinder> binder = self.Lock();
        if (!binder || !binder->_watch->Changed(value)) {
            return;
        }
        const std::vector<Engine::Ref<Engine::Component>> components = binder->sceneObject().Components();
        for (const Engine::Ref<Engine::Component>& component : components) {
            Engine::CallByName(*component, "PlayAnim", {});
        }
    };
}

} // namespace ZqPlugins
