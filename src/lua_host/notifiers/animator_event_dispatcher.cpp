/*
 * Turns an animator's state callbacks into calls on the notifier that sits on the animator's own
 * object, so a state with no such notifier there changes nothing. The dispatcher passes itself
 * along, and a script reads its values from that.
 */
#include "lua_host/notifiers/animator_event_dispatcher.h"

#include "animation/animator.h"
#include "lua_host/notifiers/notifiers.h"

namespace ZqPlugins::ScriptBinding {

using namespace Engine;

namespace {

Ref<AnimatorEventNotifiler> NotifierOf(const Animator& animator) {
    return animator.sceneObject().GetComponent<AnimatorEventNotifiler>();
}

} // namespace

int AnimatorEventDispatcher::GetActionHash() const {
    return Animator::StringToHash(action);
}

int AnimatorEventDispatcher::GetParamStringHash() const {
    return Animator::StringToHash(paramString);
}

void AnimatorEventDispatcher::OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int) {
    const Ref<AnimatorEventNotifiler> notifier = NotifierOf(animator);
    if (!notifier) {
        return;
    }
    // Set before the call, since the script receives this dispatcher and may read the state from
    // it while it handles the event.
    currentStateInfo = stateInfo;
    notifier->OnAnimatorStateEnter(Value(Ref<Object>(this)), stateInfo.shortNameHash, stateInfo.speed);
}

void AnimatorEventDispatcher::OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int) {
    const Ref<AnimatorEventNotifiler> notifier = NotifierOf(animator);
    if (!notifier) {
        return;
    }
    // Replaces the state kept on entering.
    currentStateInfo = stateInfo;
    notifier->OnAnimatorStateExit(Value(Ref<Object>(this)), stateInfo.fullPathHash);
}

} // namespace ZqPlugins::ScriptBinding
