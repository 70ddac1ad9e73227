#pragma once

#include "animation/animator_state_info.h"

namespace Engine {

class Animator;

/// Code that an animator's state carries: it hears the state entered, updated each frame and left, and the
/// animator's move and pose passes while the state plays. Each animator gets its own copy of the
/// controller's behaviours, so a behaviour may keep state of its own.
class ZQ_DATA StateMachineBehaviour : public Object {
public:
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);
    /// After the animator has moved its object for the frame.
    virtual void OnStateMove(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);
    /// In the animator's pass that lets code set the final pose of a layer.
    virtual void OnStateIK(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);
};

} // namespace Engine
