/*
 * Turns the animator's enter and exit callbacks into named events. Both go through `Raise`, which
 * packs the two state records and sends them with this behaviour as the sender.
 */
#include "core/callbacks/visual_fsm_handler.h"

#include "animation/animator.h"

namespace ZqFrame {

void VisualFSMHandler::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                                    int layerIndex) {
    Raise("OnStateEnter", animator, stateInfo, layerIndex);
}

void VisualFSMHandler::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                                   int layerIndex) {
    Raise("OnStateExit", animator, stateInfo, layerIndex);
}

void VisualFSMHandler::Raise(const std::string& name, Engine::Animator& animator,
                             const Engine::AnimatorStateInfo& stateInfo, int layerIndex) {
    // Leaves before the animator is queried, so a state without subscribers costs only this test.
    if (!_eventRaise) {
        return;
    }
    // Read afresh from the layer, so it need not describe the same state as `stateInfo`.
    const Engine::AnimatorStateInfo current = animator.GetCurrentAnimatorStateInfo(layerIndex);
    const auto event = Engine::New<Event>(
        name, std::vector<Engine::Value>{Engine::Value::From(stateInfo), Engine::Value::From(current)});
    _eventRaise(this, Engine::New<EventRaiseEventArgs>(event));
}

} // namespace ZqFrame
