#pragma once

#include "input/event_handlers.h"
#include "runtime/console.h"
#include "scene/behaviour.h"

namespace Engine {

/// Sends an event to the components of an object that implement its interface, or to the nearest object
/// up the tree that has one. Handlers that are disabled behaviours are skipped; one that throws goes to the
/// console and the others still get the event.
class ExecuteEvents {
public:
    template <class Handler, class Data>
    static bool Execute(const Ref<SceneObject>& target, Data& data, void (Handler::*method)(Data&)) {
        return Execute(target, data, method, [](const Component&) { return false; });
    }

    /// As above, leaving out the components that `skip` answers true for.
    template <class Handler, class Data, class Skip>
    static bool Execute(const Ref<SceneObject>& target, Data& data, void (Handler::*method)(Data&),
                        Skip skip) {
        if (!target || !target->ActiveInHierarchy()) {
            return false;
        }
        bool isHandled = false;
        for (const Ref<Component>& component : std::vector(target->Components())) {
            auto* handler = dynamic_cast<Handler*>(component.Get());
            if (!handler || !IsLive(*component) || skip(*component)) {
                continue;
            }
            isHandled = true;
            Guarded([&] { (handler->*method)(data); });
        }
        return isHandled;
    }

    template <class Handler>
    static bool CanHandle(const SceneObject& object) {
        for (const Ref<Component>& component : object.Components()) {
            if (dynamic_cast<Handler*>(component.Get()) && IsLive(*component)) {
                return true;
            }
        }
        return false;
    }

    /// The object itself or its nearest ancestor with a live handler.
    template <class Handler>
    static Ref<SceneObject> GetEventHandler(const Ref<SceneObject>& root) {
        for (SceneObject* object = root.Get(); object; object = object->ParentObject()) {
            if (CanHandle<Handler>(*object)) {
                return object;
            }
        }
        return nullptr;
    }

    /// Answers the object that took it.
    template <class Handler, class Data>
    static Ref<SceneObject> ExecuteHierarchy(const Ref<SceneObject>& root, Data& data,
                                             void (Handler::*method)(Data&)) {
        const Ref<SceneObject> handler = GetEventHandler<Handler>(root);
        if (handler) {
            Execute(handler, data, method);
        }
        return handler;
    }

private:
    static bool IsLive(const Component& component) {
        const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
        return !component.IsDestroyed() && (!behaviour || behaviour->IsActiveAndEnabled());
    }
};

} // namespace Engine
