/*
 * Looks up an animator at creation, then answers each play request with a routine that waits
 * before switching state. Nothing here cancels an earlier request that is still waiting.
 */
#include "media/scene_components/play_single_anim.h"

#include "scene/routine.h"
#include "scene/scene_object.h"

namespace ZqFrame {

namespace {

constexpr float PlayDelay = 0.2f;

} // namespace

void PlaySingleAnim::OnCreate() {
    auto animator = GetComponent<Engine::Animator>();
    _cacheAnimator = animator ? animator : GetComponentInChildren<Engine::Animator>();
}

void PlaySingleAnim::PlayAnim() {
    PlayAnim(animName);
}

void PlaySingleAnim::PlayAnim(const std::string& stateName) {
    if (_cacheAnimator && sceneObject().ActiveInHierarchy()) {
        StartRoutine(DelayPlayAnim(stateName));
    }
}

// Takes the name by value because the routine outlives the call: a reference could dangle across
// the wait.
Engine::Steps PlaySingleAnim::DelayPlayAnim(std::string stateName) {
    co_yield Engine::WaitSeconds(PlayDelay);
    // The animator may have gone during the wait, so it is checked again.
    if (const Engine::Ref<Engine::Animator> animator = _cacheAnimator) {
        animator->Play(stateName);
    }
}

} // namespace ZqFrame
