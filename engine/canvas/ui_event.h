#pragma once

#include "runtime/console.h"
#include "runtime/event.h"

namespace Engine {

/// The callbacks of a widget's event, which scripts add and remove one by one.
template <class... Arguments>
class UIEvent {
public:
    using Listener = Delegate<void(Arguments...)>;

    void AddListener(const Listener& listener) { _listeners.Add(listener); }
    void RemoveListener(const Listener& listener) { _listeners.Remove(listener); }
    void RemoveAllListeners() { _listeners.Clear(); }
    /// Each listener that throws goes to the console; the others still run.
    void Invoke(Arguments... arguments) {
        _listeners.ForEach([&](const Listener& listener) { Guarded([&] { listener(arguments...); }); });
    }

private:
    Event<void(Arguments...)> _listeners;
};

} // namespace Engine
