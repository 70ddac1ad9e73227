#pragma once

#include "animation/animation_clip.h"
#include "scene/behaviour.h"

namespace ZqFrame {

/// Poses its object by sampling a clip at the time of the screen's height over its width, without playing
/// it: a 16:9 landscape screen samples 0.5625.
class ZQ_CLASS ScreenAdapterSpecial : public Engine::ScriptBehaviour {
public:
    Engine::Ref<Engine::AnimationClip> clip;

    /// Does nothing without a clip or on a screen without width.
    void ApplyValue();

protected:
    void OnFirstFrame() override;
};

} // namespace ZqFrame
