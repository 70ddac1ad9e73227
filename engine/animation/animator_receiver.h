#pragma once

#include "reflect/markers.h"

namespace Engine {

/// A component that hears the passes of the animator on its object, after its states have posed the object
/// each frame: first the move, then the final pose of each layer. A behaviour hears them only while enabled.
class ZQ_CLASS AnimatorReceiver {
public:
    /// Pure, so that it is an interface; every hook is optional.
    virtual ~AnimatorReceiver() = 0;

protected:
    friend class Animator;

    virtual void OnAnimatorMove() {}
    virtual void OnAnimatorIK(int /*layerIndex*/) {}
};

inline AnimatorReceiver::~AnimatorReceiver() = default;

} // namespace Engine
