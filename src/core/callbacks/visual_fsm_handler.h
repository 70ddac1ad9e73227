#pragma once

#include "animation/state_machine_behaviour.h"
#include "core/callbacks/event.h"
#include "runtime/event.h"

namespace ZqFrame {

/// Raises "OnStateEnter" and "OnStateExit" when the animator enters or leaves the state that carries it. The
/// event's parameters are the state's record as the animator passes it, then the layer's current record.
class ZQ_DATA VisualFSMHandler : public Engine::StateMachineBehaviour {
public:
    void AddEventRaise(const EventRaiseHandler& handler) { _eventRaise += handler; }
    void RemoveEventRaise(const EventRaiseHandler& handler) { _eventRaise -= handler; }

    ZQ_NATIVE void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                                int layerIndex) override;
    ZQ_NATIVE void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                               int layerIndex) override;

private:
    void Raise(const std::string& name, Engine::Animator& animator,
               const Engine::AnimatorStateInfo& stateInfo, int layerIndex);

    Engine::Event<void(Engine::Ref<Engine::Object>, Engine::Ref<EventRaiseEventArgs>)> _eventRaise;
};

} // namespace ZqFrame
