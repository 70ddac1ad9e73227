#pragma once

#include "animation/animator.h"
#include "runtime/format.h"
#include "scene/behaviour.h"

namespace Testing {

/// Takes what clips drive and notes the events that they raise.
class ZQ_CLASS Cue : public Engine::ScriptBehaviour {
public:
    float Level = 0;
    bool Lit = false;
    int Step = 0;
    std::vector<std::string> heard;

    void OnKeyFrameI(int number) { heard.push_back("i" + std::to_string(number)); }
    void OnKeyFrameS(const std::string& text) { heard.push_back("s" + text); }
    void Clap() { heard.push_back("clap"); }
};

/// Notes the states that an animator enters and leaves, with how often this copy has seen an entry.
class ZQ_DATA StateTracker : public Engine::StateMachineBehaviour {
public:
    static inline std::vector<std::string> log;
    int entries = 0;
    int moves = 0;

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& info, int layer) override {
        log.push_back(Engine::Format("{0} enters {1} in {2}, {3}", animator.Name(), info.shortNameHash, layer,
                                     ++entries));
    }
    void OnStateMove(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) override {
        if (++moves == 3) {
            log.push_back(animator.Name() + " moved thrice");
        }
    }
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& info, int) override {
        log.push_back(Engine::Format("{0} leaves {1}", animator.Name(), info.shortNameHash));
    }
};

/// Gives its animator another controller as soon as its state is entered.
class ZQ_DATA Switcher : public Engine::StateMachineBehaviour {
public:
    Engine::Ref<Engine::RuntimeAnimatorController> next;

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) override {
        animator.SetController(next);
    }
};

} // namespace Testing
