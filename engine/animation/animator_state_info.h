#pragma once

#include "animation/animation_clip.h"

#include <string_view>

namespace Engine {

/// Where a layer of an animator stands in its state.
struct ZQ_CLASS AnimatorStateInfo {
    /// The hash of "Layer.State".
    int fullPathHash = 0;
    /// The hash of the state's name.
    int shortNameHash = 0;
    int tagHash = 0;
    /// Times through the clip: its whole part counts the loops done.
    float normalizedTime = 0;
    /// Of the clip, in seconds.
    float length = 0;
    float speed = 1;
    bool loop = false;

    /// By the state's name or its full path.
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

/// A clip that a layer plays, with its share of the pose.
struct ZQ_CLASS AnimatorClipInfo {
    Ref<AnimationClip> clip;
    float weight = 1;
};

} // namespace Engine
