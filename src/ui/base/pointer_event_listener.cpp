/*
 * Keeps the callback list and runs it for the derived listeners, which hand in their events.
 */
#include "ui/base/pointer_event_listener.h"

#include "runtime/listeners.h"

#include <algorithm>

namespace ZqFrame {

void PointerEventListener::AddEventCBFunc(const EventListenerDeleg& callback) {
    _eventFuncs.push_back(callback);
}

void PointerEventListener::RemoveEventCBFunc(const EventListenerDeleg& callback) {
    Engine::RemoveListener(_eventFuncs, callback);
    if (_eventFuncs.empty()) {
        Engine::DestroyImmediate(Engine::Ref<Engine::EngineObject>(this));
    }
}

void PointerEventListener::NotifyEventCBFunc(const Engine::Ref<Engine::BaseEventData>& eventData) {
    // A callback may remove the last entry and so destroy this listener in mid-loop; the reference
    // keeps it valid for the next size check.
    const Engine::Ref<PointerEventListener> keepAlive(this);
    const Engine::Ref<Engine::SceneObject> self(sceneObject());
    for (std::size_t index = 0; index < _eventFuncs.size(); ++index) {
        // Copied, since a callback that adds or removes entries may move the list's storage.
        const EventListenerDeleg callback = _eventFuncs[index];
        if (callback) {
            callback(self, eventData);
        }
    }
}

} // namespace ZqFrame
