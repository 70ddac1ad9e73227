/*
 * Registers both controller file types, lists the clips in use and swaps clips by name. An
 * overriding controller holds no states of its own: Source passes down the chain to the controller
 * that has them, and ClipFor picks the replacement on the way back up. Both recurse along
 * _controller, so the chain must end, which SetRuntimeController checks.
 */
#include "animation/animator_controller.h"

#include "bundle/asset_format.h"

namespace Engine {
namespace {

const bool registered =
    AssetFormat::Register(AssetFormat::ForFields(".controller", TypeOf<AnimatorController>())) &&
    AssetFormat::Register(
        AssetFormat::ForFields(".overridecontroller", TypeOf<AnimatorOverrideController>()));

} // namespace

std::vector<Ref<AnimationClip>> AnimatorController::AnimationClips() const {
    std::vector<Ref<AnimationClip>> clips;
    for (const Ref<AnimatorControllerLayer>& layer : _layers) {
        // A null layer counts as one with no states.
        for (const Ref<AnimatorState>& state : layer ? layer->states : std::vector<Ref<AnimatorState>>()) {
            // Each clip is listed once, at its first use.
            if (state && state->motion && IndexOf(clips, state->motion) < 0) {
                clips.push_back(state->motion);
            }
        }
    }
    return clips;
}

void AnimatorOverrideController::SetRuntimeController(Ref<RuntimeAnimatorController> controller) {
    // If B already overrides A, then A.SetRuntimeController(B) walks B, meets A and throws before
    // _controller changes. Null skips the walk and is stored.
    for (const RuntimeAnimatorController* link = controller.Get(); link;) {
        if (link == this) {
            throw ArgumentError("A controller cannot override itself.");
        }
        const auto* overriding = dynamic_cast<const AnimatorOverrideController*>(link);
        link = overriding ? overriding->_controller.Get() : nullptr;
    }
    _controller = std::move(controller);
}

Ref<AnimationClip> AnimatorOverrideController::GetOverride(std::string_view originalName) const {
    const auto found = _overrides.find(std::string(originalName));
    return found == _overrides.end() ? nullptr : found->second;
}

void AnimatorOverrideController::SetOverride(const std::string& originalName, Ref<AnimationClip> clip) {
    if (clip) {
        _overrides[originalName] = std::move(clip);
    } else {
        _overrides.erase(originalName);
    }
}

std::vector<Ref<AnimationClip>> AnimatorOverrideController::AnimationClips() const {
    std::vector<Ref<AnimationClip>> clips =
        _controller ? _controller->AnimationClips() : std::vector<Ref<AnimationClip>>();
    for (Ref<AnimationClip>& clip : clips) {
        clip = ClipFor(clip);
    }
    return clips;
}

Ref<AnimatorController> AnimatorOverrideController::Source() const {
    return _controller ? _controller->Source() : nullptr;
}

Ref<AnimationClip> AnimatorOverrideController::ClipFor(const Ref<AnimationClip>& original) const {
    const Ref<AnimationClip> inner = _controller ? _controller->ClipFor(original) : original;
    // The outermost replacement wins: if the inner controller swaps Walk for Run and this one
    // swaps Walk for Jump, Jump plays.
    const Ref<AnimationClip> replacement = original ? GetOverride(original->Name()) : nullptr;
    return replacement ? replacement : inner;
}

} // namespace Engine
