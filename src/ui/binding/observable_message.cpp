/*
 * Hands a message's value out only when its class fits the requested type, and empties the message
 * when its owner is done with it.
 */
#include "ui/binding/observable_message.h"

#include "runtime/errors.h"

namespace ZqPlugins {

Engine::Value ObservableMessage::CastValue(const Engine::Type& type) const {
    if (Value.IsNil()) {
        return {};
    }
    if (!Value.GetType().IsA(type)) {
        throw Engine::InvalidCastError(Value.GetType().FullName() + " is not a " + type.FullName());
    }
    return Value;
}

void ObservableMessage::Dispose() {
    Sender = nullptr;
    Name.clear();
    Value = {};
}

} // namespace ZqPlugins
