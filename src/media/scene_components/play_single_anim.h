#pragma once

#include "animation/animator.h"
#include "scene/behaviour.h"

namespace ZqFrame {

/// Plays an animation state on its object's animator, or the first one below it, a fifth of a second after
/// being asked.
class ZQ_CLASS PlaySingleAnim : public Engine::ScriptBehaviour {
public:
    std::string animName;

    /// Plays `animName`.
    void PlayAnim();
    /// Only on an object that is active in the scene.
    void PlayAnim(const std::string& stateName);
    Engine::Steps DelayPlayAnim(std::string stateName);

protected:
    void OnCreate() override;

private:
    ZQ_FIELD Engine::Weak<Engine::Animator> _cacheAnimator;
};

} // namespace ZqFrame
