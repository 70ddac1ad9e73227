#pragma once

#include "animation/animator.h"
#include "scene/behaviour.h"

#include <vector>

/// Blinks a character in any of several states, at random intervals, through a flag of its choosing that is
/// true for exactly the frame of a blink.
class ZQ_CLASS MutilAnimControler : public Engine::Behaviour {
public:
    Engine::Weak<Engine::Animator> animator;
    std::string animConditionName = "blink";
    std::vector<std::string> skinAnimNames;
    float min_interval_time = 2;
    float max_interval_time = 4;
    float next_blink_time = 0;
    bool blink = true;

protected:
    void OnFirstFrame() override;
    void Tick() override;
    void LateTick() override;

private:
    float _interval = 0;
};
