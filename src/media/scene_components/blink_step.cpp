/*
 * Keeps no state itself: the caller's nextTime, blink and interval carry the schedule between
 * calls.
 */
#include "media/scene_components/blink_step.h"

#include "math/random.h"
#include "scene/time.h"

namespace ZqFrame {

void BlinkStep::Run(Engine::Animator& animator, std::string_view flag, float minInterval, float maxInterval,
                    float& nextTime, bool& blink, float& interval) {
    const float now = Engine::Time::Now();
    if (now > nextTime) {
        blink = true;
    }
    if (!blink) {
        return;
    }
    interval = Engine::Random::Range(minInterval, maxInterval);
    nextTime = now + interval;
    animator.SetBool(flag, true);
    // Clears the request, so the next blink waits for nextTime or a new request.
    blink = false;
}

} // namespace ZqFrame
