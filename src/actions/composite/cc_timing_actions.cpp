/*
 * Wraps a single inner action to change how it runs: at another speed, backwards in time, or on a
 * node of its own. Each wrapper passes starting and the release of the target on to the inner
 * action, and copies it when it is copied or undone, so that separate wrappers do not share
 * running state.
 */
#include "actions/composite/cc_timing_actions.h"

#include "actions/nodes/cc_node.h"

namespace ZqAction {

using Engine::Ref;

void CCSpeed::StartWithTarget(const Ref<CCNode>& target) {
    // The base is `CCAction`, not an interval action, so `CCSpeed` keeps no duration of its own
    // here.
    CCAction::StartWithTarget(target);
    m_pInnerAction->StartWithTarget(target);
}

void CCSpeed::Stop() {
    m_pInnerAction->Stop();
    CCAction::Stop();
}

Ref<CCAction> CCSpeed::Reverse() {
    // The speed factor stays the same; only the inner action is reversed.
    return Engine::New<CCSpeed>(m_pInnerAction->Reverse().As<CCActionInterval>(), m_fSpeed);
}

Ref<CCAction> CCSpeed::CopyInto(const Ref<CCAction>& zone) const {
    const Ref<CCSpeed> copy = CopyAs(*this, zone).As<CCSpeed>();
    copy->m_pInnerAction = m_pInnerAction->Copy().As<CCActionInterval>();
    return copy;
}

CCReverseTime::CCReverseTime(const Ref<CCFiniteTimeAction>& action)
    : CCActionInterval(action->Duration()), m_pOther(action) {
    NestAbove(action.Stored());
}

void CCReverseTime::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    m_pOther->StartWithTarget(target);
}

void CCReverseTime::Stop() {
    m_pOther->Stop();
    CCActionInterval::Stop();
}

void CCReverseTime::Update(float time) {
    if (m_pOther) {
        // Outer times 0, 0.25 and 1 reach the inner action as 1, 0.75 and 0, so its first update
        // puts it at its end state.
        m_pOther->Update(1 - time);
    }
}

Ref<CCFiniteTimeAction> CCReverseTime::Reverse() {
    // Undoing the reversal gives the forward action, as a copy, so that it can run apart from the
    // one held here.
    return m_pOther->Copy().As<CCFiniteTimeAction>();
}

bool CCTargetedAction::InitWithTarget(const Ref<CCNode>& target, const Ref<CCFiniteTimeAction>& action) {
    // Checked before any field changes.
    CheckInner(action.Stored());
    const bool initialised = InitWithDuration(action->Duration());
    m_pForcedTarget = target;
    m_pAction = action;
    return initialised;
}

void CCTargetedAction::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    // The wrapper records the node it was run on, while the inner action acts on the forced
    // target.
    m_pAction->StartWithTarget(m_pForcedTarget);
}

Ref<CCFiniteTimeAction> CCTargetedAction::Reverse() {
    return Engine::New<CCTargetedAction>(m_pForcedTarget, m_pAction->Reverse());
}

Ref<CCAction> CCTargetedAction::CopyInto(const Ref<CCAction>& zone) const {
    const Ref<CCTargetedAction> copy = CopyAs(*this, zone).As<CCTargetedAction>();
    // The inner action is copied, but the forced target is the same node for both.
    copy->InitWithTarget(m_pForcedTarget, m_pAction->Copy().As<CCFiniteTimeAction>());
    return copy;
}

void CCSpeed::ReleaseTarget() {
    CCAction::ReleaseTarget();
    m_pInnerAction->ReleaseTarget();
}

void CCReverseTime::ReleaseTarget() {
    CCActionInterval::ReleaseTarget();
    m_pOther->ReleaseTarget();
}

void CCTargetedAction::ReleaseTarget() {
    CCActionInterval::ReleaseTarget();
    m_pAction->ReleaseTarget();
}

} // namespace ZqAction
