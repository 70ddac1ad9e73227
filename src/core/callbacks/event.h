#pragma once

#include "core/callbacks/zq_event_args.h"
#include "runtime/value.h"

#include <string>
#include <vector>

namespace ZqFrame {

/// A named framework event with its arguments.
class ZQ_CLASS Event : public Engine::Object {
public:
    Event(std::string name, std::vector<Engine::Value> parameters)
        : EventName(std::move(name)), Parameters(std::move(parameters)) {}

    std::string EventName;
    std::vector<Engine::Value> Parameters;
};

/// The data of an event that carries an `Event`.
class ZQ_CLASS EventRaiseEventArgs : public ZqEventArgs {
public:
    explicit EventRaiseEventArgs(Engine::Ref<Event> raisedEvent) : RaisedEvent(std::move(raisedEvent)) {}

    Engine::Ref<Event> RaisedEvent;
};

using EventRaiseHandler =
    Engine::Delegate<void(Engine::Ref<Engine::Object>, Engine::Ref<EventRaiseEventArgs>)>;

} // namespace ZqFrame
