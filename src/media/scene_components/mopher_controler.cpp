/*
 * Hands its timing fields to the shared blink step on each tick spent in one of two idle states,
 * and takes the flag down again in the late tick.
 */
#include "media/scene_components/mopher_controler.h"

#include "animation/animator_state_info.h"
#include "media/scene_components/blink_step.h"
#include "scene/time.h"

namespace {

constexpr std::string_view Flag = "blink";
constexpr float ShortestInterval = 1;
constexpr float LongestInterval = 4;

} // namespace

void MopherControler::OnFirstFrame() {
    animator = GetComponent<Engine::Animator>();
    // Makes the first blink due at once rather than after an interval.
    time = Engine::Time::Now();
}

void MopherControler::Tick() {
    const Engine::Ref<Engine::Animator> character = animator;
    if (!character) {
        return;
    }
    const auto state = character->GetCurrentAnimatorStateInfo(0);
    if (state.IsName("normal01") || state.IsName("idle01")) {
        ZqFrame::BlinkStep::Run(*character, Flag, ShortestInterval, LongestInterval, time, blink, x);
    }
}

// Lowers the flag in every state, so that one raised just before the character left idle does not
// stay up.
void MopherControler::LateTick() {
    if (const Engine::Ref<Engine::Animator> character = animator) {
        character->SetBool(Flag, false);
    }
}
