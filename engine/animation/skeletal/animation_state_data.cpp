/*
 * Holds blend times for ordered pairs of animations in a flat list that is searched from the
 * front. The overloads that take names resolve them through the skeleton's data and hand over to
 * those that take animations. A pair without an entry falls back to the default mix.
 */
#include "animation/skeletal/animation_state_data.h"

namespace Engine::Skeletal {

bool AnimationStateData::AnimationPairComparer::Equals(const AnimationPair& x, const AnimationPair& y) const {
    return x.a1 == y.a1 && x.a2 == y.a2;
}

// Mixes the two addresses unevenly so that order counts: hashes 2 and 3 give 65, swapped they give
// 95. The result depends on addresses, so it must not be stored between runs.
int AnimationStateData::AnimationPairComparer::GetHashCode(const AnimationPair& pair) const {
    const std::size_t first = std::hash<const void*>()(pair.a1.Get());
    const std::size_t second = std::hash<const void*>()(pair.a2.Get());
    return static_cast<int>(first * 31 + second);
}

AnimationStateData::AnimationStateData(Ref<Skeletal::SkeletonData> skeletonData)
    : _skeletonData(std::move(skeletonData)) {
    if (!_skeletonData) {
        throw ArgumentError("The mixes need the skeleton's data.");
    }
}

Ref<Animation> AnimationStateData::Find(std::string_view name) const {
    const Ref<Animation> animation = _skeletonData->FindAnimation(name);
    if (!animation) {
        throw ArgumentError("The skeleton " + _skeletonData->Name() + " has no animation " +
                            std::string(name) + ".");
    }
    return animation;
}

void AnimationStateData::SetMix(std::string_view fromName, std::string_view toName, float duration) {
    SetMix(Find(fromName), Find(toName), duration);
}

void AnimationStateData::SetMix(const Ref<Animation>& from, const Ref<Animation>& to, float duration) {
    if (!from || !to) {
        throw ArgumentError("A mix needs two animations.");
    }
    const AnimationPair pair{from, to};
    const AnimationPairComparer comparer;
    // Overwriting a known pair keeps at most one entry for it, so the first match in `GetMix` is
    // the only one.
    for (auto& [known, mix] : _mixes) {
        if (comparer.Equals(known, pair)) {
            mix = duration;
            return;
        }
    }
    _mixes.emplace_back(pair, duration);
}

float AnimationStateData::GetMix(const Ref<Animation>& from, const Ref<Animation>& to) const {
    const AnimationPair pair{from, to};
    const AnimationPairComparer comparer;
    for (const auto& [known, mix] : _mixes) {
        if (comparer.Equals(known, pair)) {
            return mix;
        }
    }
    return _defaultMix;
}

} // namespace Engine::Skeletal
