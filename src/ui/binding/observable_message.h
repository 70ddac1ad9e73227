#pragma once

#include "runtime/value.h"

#include <string>

namespace ZqPlugins {

/// One announced change of a model: by member name, or by number with an empty name.
class ZQ_CLASS ObservableMessage final : public Engine::Object {
public:
    /// Held weakly: a model keeps its reused message.
    Engine::Weak<Engine::Object> Sender;
    /// 0 for a change by name.
    int ID = 0;
    std::string Name;
    Engine::Value Value;

    /// The value converted to the type; none stays none, and another kind is a type error.
    Engine::Value CastValue(const Engine::Type& type) const;
    /// "BindingMessage " + name + " " + the value's text.
    std::string ToString() const override { return "BindingMessage " + Name + " " + Value.ToString(); }
    void Dispose();
};

using ObservableMessageHandler =
    Engine::Delegate<void(Engine::Ref<ObservableMessage>), struct ObservableMessageHandlerTag>;

} // namespace ZqPlugins
