/*
 * Keeps the listener list copy-on-write: adding or removing builds a new vector and replaces the
 * shared pointer, so a round that holds the old list walks it unchanged. A null pointer stands for
 * no listeners.
 */
#include "runtime/event.h"

#include <algorithm>

namespace Engine {

using Listeners = std::vector<Ref<Callable>>;

std::span<const Ref<Callable>> EventBase::Callables() const {
    return _listeners ? std::span(*_listeners) : std::span<const Ref<Callable>>();
}

void EventBase::AddCallable(Ref<Callable> callable) {
    if (!callable) {
        return;
    }
    Listeners next = _listeners ? *_listeners : Listeners();
    next.push_back(std::move(callable));
    _listeners = std::make_shared<const Listeners>(std::move(next));
}

void EventBase::RemoveCallable(const Ref<Callable>& callable) {
    if (!_listeners || !callable) {
        return;
    }
    Listeners next = *_listeners;
    const auto first =
        std::ranges::find_if(next, [&](const Ref<Callable>& listed) { return listed->Matches(*callable); });
    if (first == next.end()) {
        return;
    }
    next.erase(first);
    // An emptied list goes back to null, since `operator bool` tests the pointer and not the size.
    _listeners = next.empty() ? nullptr : std::make_shared<const Listeners>(std::move(next));
}

} // namespace Engine
