#pragma once

#include "runtime/console.h"
#include "runtime/event.h"
#include "runtime/object.h"

#include <type_traits>

namespace Engine {

/// The callbacks of a widget's event, which scripts add and remove one by one.
///
/// The widget holds its event by reference, made with it, so that a script that reads the event adds to the
/// widget's own list. A concrete event is data: a template fills its saved calls in line and cloning copies
/// them, while listeners added at run time stay with the original.
/// What a widget's event without arguments calls: a callback type of its own, which converts to and from
/// `Action`.
using UIAction = Delegate<void(), struct UIActionTag>;

template <class... Arguments>
class UIEvent : public Object {
public:
    using Listener = std::conditional_t<sizeof...(Arguments) == 0, UIAction, Delegate<void(Arguments...)>>;

    void AddListener(const Listener& listener) { _calls.Add(listener); }
    void RemoveListener(const Listener& listener) { _calls.Remove(listener); }
    void RemoveAllListeners() { _calls.Clear(); }
    /// Each listener that throws goes to the console; the others still run.
    void Invoke(Arguments... arguments) {
        const Ref<UIEvent> self(*this);
        _calls.ForEach([&](const Listener& listener) { Guarded([&] { listener(arguments...); }); });
    }

protected:
    /// The saved calls and those added since, in order. A concrete event lists it for templates.
    ZQ_FIELD Event<void(Arguments...)> _calls;
};

} // namespace Engine
