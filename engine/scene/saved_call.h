#pragma once

#include "reflect/member.h"
#include "runtime/delegate.h"
#include "scene/engine_object.h"

namespace Engine {

/// A listener that a template put on an event: a method of an object, by name. Unlike other listeners it is
/// copied with its owner. Without an argument of its own, it passes on the event's first.
class SavedCall final : public Callable {
public:
    /// Throws when the target has no such method.
    SavedCall(const Type& delegateType, EngineObject& target, std::string method, Value argument);

    void Invoke(void** arguments, void* result) override;
    Ref<Object> Target() const override { return _target; }

    /// The same call with the target, and an argument that is an object, replaced.
    Ref<SavedCall> Remapped(const std::function<Object*(Object*)>& remap) const;

private:
    Weak<EngineObject> _target;
    std::string _method;
    Value _argument;
};

} // namespace Engine
