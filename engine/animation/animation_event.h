#pragma once

#include "scene/engine_object.h"

#include <string>

namespace Engine {

class SceneObject;

/// A call that a clip makes on the components of the animated object when its time passes `time`.
class ZQ_DATA AnimationEvent : public Object {
public:
    float time = 0;
    std::string functionName;
    /// The one that the receiving method takes, if it takes one; the event itself for one that takes an
    /// `AnimationEvent`.
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
    Ref<EngineObject> objectReferenceParameter;

    AnimationEvent() = default;
    AnimationEvent(float time, std::string functionName)
        : time(time), functionName(std::move(functionName)) {}

    /// Calls the method on every component of an active object that has one with no parameter or one that
    /// these can fill. Logs an error when none has.
    void Fire(SceneObject& target) const;
};

} // namespace Engine
