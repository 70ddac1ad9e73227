#pragma once

#include "runtime/delegate.h"

#include <memory>
#include <span>
#include <vector>

namespace Engine {

/// The part of `Event` that does not depend on the signature.
class EventBase {
public:
    explicit operator bool() const { return _listeners != nullptr; }
    int Count() const { return static_cast<int>(Callables().size()); }
    void Clear() { _listeners.reset(); }

    /// Valid until the event changes.
    std::span<const Ref<Callable>> Callables() const;

    /// The callable must have the event's signature. An empty one is ignored.
    void AddCallable(Ref<Callable> callable);

    /// Removes the first listener that `Matches` the callable.
    void RemoveCallable(const Ref<Callable>& callable);

protected:
    /// Replaced on every change, so that raising walks a snapshot without copying it.
    std::shared_ptr<const std::vector<Ref<Callable>>> _listeners;
};

/// A list of listeners. Raising calls those that were listed when it began, in order; an exception from one
/// ends the round.
template <class Signature, class Tag = void>
class Event;

template <class... Parameters, class Tag>
class Event<void(Parameters...), Tag> : public EventBase {
public:
    using Listener = Delegate<void(Parameters...), Tag>;

    void Add(const Listener& listener) { AddCallable(listener.GetCallable()); }
    void Remove(const Listener& listener) { RemoveCallable(listener.GetCallable()); }
    void operator+=(const Listener& listener) { Add(listener); }
    void operator-=(const Listener& listener) { Remove(listener); }

    void operator()(Parameters... arguments) const {
        ForEach([&](const Listener& listener) { listener(arguments...); });
    }

    /// Walks a snapshot of the listeners, for callers that guard each call on its own.
    template <class Visitor>
    void ForEach(Visitor visit) const {
        if (const auto snapshot = _listeners) {
            for (const Ref<Callable>& callable : *snapshot) {
                visit(Listener(callable));
            }
        }
    }
};

} // namespace Engine
