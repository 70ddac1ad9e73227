/*
 * Adds an opening and a closing clip to a pop-up and puts off its disposal while the closing one
 * plays. `NotifyLoaded` adds the player and sets up the closing delay and delegate. `Dispose` uses
 * the delegate up, then either starts `delayDispose` on a live host or finishes at once; both ways
 * end in `DisposeImmediate`. The two clips are static and shared by all layouts of this type.
 */
#include "ui/popups/animated_pop_layout.h"

#include "animation/animation.h"
#include "bundle/resources.h"
#include "core/system/system_manager.h"
#include "scene/routine.h"
#include "scene/scene_object.h"
#include "ui/popups/alpha_back_ground_util.h"
#include "ui/popups/pop_manager.h"

namespace ZqFrame {
namespace {

constexpr std::string_view OpenName = "popAnim";
constexpr std::string_view CloseName = "closeAnim";

/// Where the closing wait runs: the system object for a system dialog, else the live component that owns
/// the stack's root, which is the stage the pop-up belongs to.
Engine::Ref<Engine::ScriptBehaviour> WaitHost(const PopLayout& layout) {
    if (layout.IsSystemDialog()) {
        return SystemManager::getInstance();
    }
    const Engine::Ref<PopManager> stack = layout.motherContainer();
    const Engine::Ref<Engine::Transform> root = stack ? stack->PopRoot() : nullptr;
    const Engine::Ref<ZqBehaviour> stage = root ? root->GetComponentInParent<ZqBehaviour>() : nullptr;
    // A disabled or hidden stage counts as no host, and `Dispose` then finishes at once instead of
    // waiting on it.
    if (!stage || !stage->Enabled() || !stage->sceneObject().ActiveInHierarchy()) {
        return nullptr;
    }
    return stage;
}

} // namespace

AnimatedPopLayout::AnimatedPopLayout(bool mode, bool isSystemDialog) : PopLayout(mode, isSystemDialog) {}

AnimatedPopLayout::AnimatedPopLayout(std::string assetBundle, std::string resName, std::string id, bool mode,
                                     bool isSystemDialog)
    : PopLayout(std::move(assetBundle), std::move(resName), std::move(id), mode, isSystemDialog) {}

Engine::Ref<Engine::AnimationClip> AnimatedPopLayout::LoadClip(Engine::Ref<Engine::AnimationClip>& clip,
                                                               std::string_view path) {
    // Fills the shared static clip on first use and sets its wrap mode then. A failed load leaves
    // it null, so the next call tries again.
    if (!clip) {
        clip = Engine::Resources::Load<Engine::AnimationClip>(path);
        if (clip) {
            clip->SetWrap(Engine::WrapMode::Once);
        }
    }
    return clip;
}

void AnimatedPopLayout::NotifyLoaded() {
    const Engine::Ref<Engine::SceneObject> content = templateObject.Lock();
    // A template with its own player gets no delay or delegate here. A repeated call finds the
    // player added the first time and goes straight to the base method.
    if (content && !content->GetComponent<Engine::Animation>()) {
        const Engine::Ref<Engine::Animation> player = content->AddComponent<Engine::Animation>();
        if (const Engine::Ref<Engine::AnimationClip> open = LoadClip(animOpenClip, OpenClipPath)) {
            player->AddClip(open, std::string(OpenName));
            player->SetClip(open);
        }
        // The opening clip is added to a waiting layout's player too, but the player stays off and
        // nothing is played here.
        if (isWaiting()) {
            player->SetEnabled(false);
        } else {
            player->SetEnabled(true);
            player->Play(OpenName);
        }
        // Replaces any delay set before loading; one set afterwards holds.
        _disposeDelay = ClosingSeconds;
        // The layout owns this delegate, so a strong reference inside it would form a cycle and
        // keep the layout alive.
        const Engine::Weak<AnimatedPopLayout> self(this);
        _disposeAnimateDelegate = [self] {
            if (const Engine::Ref<AnimatedPopLayout> layout = self.Lock()) {
                layout->PlayDisposeAnimate();
            }
        };
    }
    PopLayout::NotifyLoaded();
}

void AnimatedPopLayout::PlayDisposeAnimate() {
    const Engine::Ref<Engine::SceneObject> content = templateObject.Lock();
    const Engine::Ref<Engine::Animation> player =
        content ? content->GetComponent<Engine::Animation>() : nullptr;
    if (!player) {
        return;
    }
    if (const Engine::Ref<Engine::AnimationClip> close = LoadClip(animCloseClip, CloseClipPath)) {
        player->AddClip(close, std::string(CloseName));
        player->SetClip(close);
        player->Play(CloseName);
    }
}

void AnimatedPopLayout::Dispose() {
    // Taken out of the member before it runs, so a further `Dispose` finds none and does not
    // restart the closing clip.
    if (const Engine::Action animate = std::exchange(_disposeAnimateDelegate, nullptr)) {
        animate();
    }
    const Engine::Ref<Engine::SceneObject> content = templateObject.Lock();
    // The wait makes sense only for a layout that is loaded and visible; in the other cases
    // disposal goes on below without delay.
    if (_disposeDelay > 0 && Holder() && content && content->ActiveInHierarchy()) {
        if (isAlphaMask()) {
            AlphaBackGroundUtil::AlphaMaskDisposeAct(Engine::Ref<PopLayout>(this));
        }
        if (const Engine::Ref<Engine::ScriptBehaviour> host = WaitHost(*this)) {
            host->StartRoutine(delayDispose());
            return;
        }
    }
    DisposeImmediate();
}

void AnimatedPopLayout::DisposeImmediate() {
    // Names the base explicitly: a plain `Dispose()` would reach the override above and could
    // begin another wait.
    PopLayout::Dispose();
}

Engine::Steps AnimatedPopLayout::delayDispose() {
    // Held in the coroutine's frame, so the layout outlives the wait even if all others have let
    // go of it.
    const Engine::Ref<AnimatedPopLayout> keepAlive(this);
    co_yield Engine::WaitSeconds(_disposeDelay);
    DisposeImmediate();
}

} // namespace ZqFrame
