/*
 * Empty default bodies for the state callbacks, so a derived behaviour overrides just those it
 * needs and the rest do nothing when called.
 */
#include "animation/state_machine_behaviour.h"

namespace Engine {

void StateMachineBehaviour::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {}

void StateMachineBehaviour::OnStateUpdate(Animator&, const AnimatorStateInfo&, int) {}

void StateMachineBehaviour::OnStateExit(Animator&, const AnimatorStateInfo&, int) {}

void StateMachineBehaviour::OnStateMove(Animator&, const AnimatorStateInfo&, int) {}

void StateMachineBehaviour::OnStateIK(Animator&, const AnimatorStateInfo&, int) {}

} // namespace Engine
