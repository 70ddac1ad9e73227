/*
 * Checks a clip once per frame in a routine and calls back when it is over.
 */
#include "lua_host/helpers/lua_animator_utils.h"

namespace ZqLua {

using namespace Engine;

// The parameters are values because the routine outlives the call that makes it.
Steps LuaAnimatorUtils::WaitAnimationOver(Ref<Animation> anim, std::string name, Action callback) {
    // A missing or destroyed `anim` ends the wait too, and the callback still runs.
    while (anim && anim->IsPlaying(name)) {
        co_yield NextFrame;
    }
    callback.CallIfSet();
}

void LuaAnimatorUtils::WaitAnimationOver(const Ref<ScriptBehaviour>& target, const Ref<Animation>& anim,
                                         const std::string& name, const Action& callback) {
    target->StartRoutine(WaitAnimationOver(anim, name, callback));
}

} // namespace ZqLua
