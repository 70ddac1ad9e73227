#pragma once

#include "animation/animator_state_info.h"

namespace Engine {

class Animator;

/// Code that an animator's state carries: it hears the state entered, updated each frame and left. Each
/// animator gets its own copy of the controller's behaviours, so a behaviour may keep state of its own.
class ZQ_DATA StateMachineBehaviour : public Object {
public:
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);
};

} // namespace Engine
