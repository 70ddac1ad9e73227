#pragma once

#include "animation/state_machine_behaviour.h"

namespace ZqPlugins::ScriptBinding {

/// Sits on a state of an animator controller and tells the object's `AnimatorEventNotifiler` when the state
/// is entered or left, so that a Lua behaviour hears it. Its values are for the script to read.
class ZQ_DATA AnimatorEventDispatcher : public Engine::StateMachineBehaviour {
public:
    std::string action;
    int paramInt = 0;
    float paramFloat = 0;
    std::string paramString;
    /// The state last entered or left; kept only when the object has a notifier to tell.
    Engine::AnimatorStateInfo currentStateInfo;

    const std::string& GetAction() const { return action; }
    int GetActionHash() const;
    int GetParamInt() const { return paramInt; }
    float GetParamFloat() const { return paramFloat; }
    const std::string& GetParamString() const { return paramString; }
    int GetParamStringHash() const;

    /// Gives the state's short-name hash and its speed.
    ZQ_NATIVE void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                                int layerIndex) override;
    /// Gives the state's full-path hash.
    ZQ_NATIVE void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                               int layerIndex) override;
};

} // namespace ZqPlugins::ScriptBinding
