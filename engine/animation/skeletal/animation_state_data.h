#pragma once

#include "animation/skeletal/skeleton_data.h"

namespace Engine::Skeletal {

/// How long one animation blends into another when a track changes from the first to the second.
class ZQ_CLASS ZQ_NAME("Skeletal.AnimationStateData") AnimationStateData final : public Object {
public:
    /// Two animations in order: from the first to the second.
    struct AnimationPair {
        Ref<Animation> a1;
        Ref<Animation> a2;
    };

    /// Pairs are equal when they hold the same two animations in the same order.
    class AnimationPairComparer : public Object {
    public:
        bool Equals(const AnimationPair& x, const AnimationPair& y) const;
        int GetHashCode(const AnimationPair& pair) const;
    };

    explicit AnimationStateData(Ref<SkeletonData> skeletonData);

    ZQ_PROPERTY const Ref<SkeletonData>& SkeletonData() const { return _skeletonData; }
    /// For the pairs that have no mix of their own.
    ZQ_PROPERTY float DefaultMix() const { return _defaultMix; }
    ZQ_PROPERTY void SetDefaultMix(float seconds) { _defaultMix = std::max(seconds, 0.0f); }

    /// Throws for an animation that the skeleton does not have.
    void SetMix(std::string_view fromName, std::string_view toName, float duration);
    void SetMix(const Ref<Animation>& from, const Ref<Animation>& to, float duration);
    float GetMix(const Ref<Animation>& from, const Ref<Animation>& to) const;

private:
    Ref<Animation> Find(std::string_view name) const;

    Ref<Skeletal::SkeletonData> _skeletonData;
    float _defaultMix = 0;
    std::vector<std::pair<AnimationPair, float>> _mixes;
};

} // namespace Engine::Skeletal
