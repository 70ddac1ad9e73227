#pragma once

#include "animation/animation.h"
#include "runtime/steps.h"

namespace ZqLua {

/// Waits for legacy animation clips.
class ZQ_CLASS LuaAnimatorUtils {
public:
    /// A routine, not started, that waits frame by frame while `anim` plays the clip, then calls back.
    static Engine::Steps WaitAnimationOver(Engine::Ref<Engine::Animation> anim, std::string name,
                                           Engine::Action callback);
    /// The same routine, started on `target`, whose life it shares.
    static void WaitAnimationOver(const Engine::Ref<Engine::ScriptBehaviour>& target,
                                  const Engine::Ref<Engine::Animation>& anim, const std::string& name,
                                  const Engine::Action& callback);
};

} // namespace ZqLua
