#pragma once

#include "animation/animator.h"
#include "scene/behaviour.h"

/// Makes an idle character blink every 1 to 4 seconds through the animator's "blink" flag, which is true for
/// exactly the frame of a blink.
class ZQ_CLASS MopherControler : public Engine::Behaviour {
public:
    static inline int atakState = 0;

    Engine::Weak<Engine::Animator> animator;
    /// When the next blink is due.
    float time = 0;
    bool blink = true;
    std::string str = "blink";
    /// The last interval drawn.
    float x = 0;

protected:
    void OnFirstFrame() override;
    void Tick() override;
    void LateTick() override;
};
