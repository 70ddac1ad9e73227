/*
 * Turns action progress into numbers for a callback or for the target node itself.
 */
#include "actions/interval/cc_tween.h"

#include "actions/nodes/cc_node.h"

namespace ZqAction {

using Engine::Ref;

CCActionTween::CCActionTween(float aDuration, std::string key, float from, float to, Callback tweenAction)
    : CCActionInterval(aDuration),
      m_fFrom(from),
      m_fTo(to),
      m_strKey(std::move(key)),
      _tweenAction(std::move(tweenAction)) {}

void CCActionTween::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    m_fDelta = m_fTo - m_fFrom;
}

void CCActionTween::Update(float time) {
    // Counting back from the goal gives exactly m_fTo at time 1. From 10 to 20 at time 0.25 this
    // is 20 - 0.75 * 10 = 12.5.
    const float value = m_fTo - (1 - time) * m_fDelta;
    // A callback takes precedence; the target is tried only without one, and ignored if it lacks
    // the interface.
    if (_tweenAction) {
        return _tweenAction(value, m_strKey);
    }
    if (auto* receiver = dynamic_cast<ICCActionTweenDelegate*>(TargetNode())) {
        receiver->UpdateTweenAction(value, m_strKey);
    }
}

Ref<CCFiniteTimeAction> CCActionTween::Reverse() {
    return Engine::New<CCActionTween>(m_fDuration, m_strKey, m_fTo, m_fFrom, _tweenAction);
}

void CCActionFloat::Update(float time) {
    if (TargetNode() && mAction) {
        mAction(mFrom + (mTo - mFrom) * time);
    }
}

} // namespace ZqAction
