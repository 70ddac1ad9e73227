#pragma once

#include "animation/animator.h"

#include <string_view>

namespace ZqFrame {

/// The blink that the character controllers share: when the time has come, or a blink is due, raises the
/// animator's flag for this frame and schedules the next blink a random interval later.
struct BlinkStep {
    static void Run(Engine::Animator& animator, std::string_view flag, float minInterval, float maxInterval,
                    float& nextTime, bool& blink, float& interval);
};

} // namespace ZqFrame
