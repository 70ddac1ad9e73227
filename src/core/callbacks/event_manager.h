#pragma once

#include "core/callbacks/event.h"
#include "core/services/service_behaviour.h"
#include "runtime/event.h"

namespace ZqFrame {

/// The framework event service.
class ZQ_CLASS IEventService : public IService {
public:
    virtual void AddEventRaise(const EventRaiseHandler& handler) = 0;
    virtual void RemoveEventRaise(const EventRaiseHandler& handler) = 0;
    /// Hands the event to every subscriber, in the order they came, with the service as sender.
    virtual void Notify(const Engine::Ref<Event>& event) = 0;
};

/// Relays framework events to their subscribers. It registers under `IEventService` at once. An exception
/// in a subscriber goes to whoever notified.
class ZQ_CLASS EventManager : public ServiceBehaviour, public IEventService {
public:
    void AddEventRaise(const EventRaiseHandler& handler) override { _eventRaise += handler; }
    void RemoveEventRaise(const EventRaiseHandler& handler) override { _eventRaise -= handler; }
    void Notify(const Engine::Ref<Event>& event) override;

    Engine::Steps BindService() override;

private:
    Engine::Event<void(Engine::Ref<Engine::Object>, Engine::Ref<EventRaiseEventArgs>)> _eventRaise;
};

} // namespace ZqFrame
