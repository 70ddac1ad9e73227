/*
 * Relays an event to the current subscribers, wrapped in argument data that is built only when
 * someone has subscribed.
 */
#include "core/callbacks/event_manager.h"

#include "core/services/services.h"

namespace ZqFrame {

void EventManager::Notify(const Engine::Ref<Event>& event) {
    if (_eventRaise) {
        _eventRaise(this, Engine::New<EventRaiseEventArgs>(event));
    }
}

Engine::Steps EventManager::BindService() {
    Services::AddService<IEventService>(Engine::Ref<IEventService>(this));
    // Makes the body a coroutine, as it awaits nothing.
    co_return;
}

} // namespace ZqFrame
