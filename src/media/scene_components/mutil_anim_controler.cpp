/*
 * Runs the shared blink step while the animator's layer 0 is in a listed state, and lowers the
 * flag in the late tick whatever the state.
 */
#include "media/scene_components/mutil_anim_controler.h"

#include "animation/animator_state_info.h"
#include "media/scene_components/blink_step.h"
#include "scene/time.h"

void MutilAnimControler::OnFirstFrame() {
    // An animator assigned beforehand is kept; the lookup on this object is the fallback.
    if (!animator) {
        animator = GetComponent<Engine::Animator>();
    }
    next_blink_time = Engine::Time::Now();
}

void MutilAnimControler::Tick() {
    const Engine::Ref<Engine::Animator> character = animator;
    if (!character) {
        return;
    }
    const auto state = character->GetCurrentAnimatorStateInfo(0);
    // The loop does not stop at a match, so a name listed twice runs the step twice in one frame.
    // An empty list means no blinking.
    for (const auto& name : skinAnimNames) {
        if (state.IsName(name)) {
            ZqFrame::BlinkStep::Run(*character, animConditionName, min_interval_time, max_interval_time,
                                    next_blink_time, blink, _interval);
        }
    }
}

void MutilAnimControler::LateTick() {
    if (const Engine::Ref<Engine::Animator> character = animator) {
        character->SetBool(animConditionName, false);
    }
}
