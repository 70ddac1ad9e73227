/*
 * Wires an ease to its inner action: starting, stopping, copying and releasing are passed on, so
 * the inner action needs no stepping of its own. Each InitWithAction overload stores its parameter
 * and ends in the base one, which checks the action and takes its duration. Copies go through
 * CopyEase, which gives the new ease its own inner action.
 */
#include "actions/eases/cc_action_ease.h"

#include "actions/composite/cc_timing_actions.h"
#include "actions/eases/cc_ease_math.h"
#include "actions/nodes/cc_node.h"

namespace ZqAction {

using Engine::Ref;

namespace {

/// The ease copied, with a copy of its inner action.
template <class Ease>
Ref<CCAction> CopyEase(const Ref<CCAction>& copied, const Ref<CCActionInterval>& inner) {
    Ease& ease = static_cast<Ease&>(*copied);
    ease.InitWithAction(inner->Copy().As<CCActionInterval>());
    return copied;
}

} // namespace

bool CCActionEase::InitWithAction(const Ref<CCActionInterval>& pAction) {
    if (!pAction) {
        throw Engine::ArgumentError("An ease needs an inner action.");
    }
    // Checked before anything is stored here, so a refused action leaves the duration and the
    // inner action as they were.
    CheckInner(pAction.Stored());
    InitWithDuration(pAction->Duration());
    m_pInner = pAction;
    return true;
}

void CCActionEase::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    m_pInner->StartWithTarget(target);
}

void CCActionEase::Stop() {
    // The reverse of the starting order: the inner action stops before the ease does.
    m_pInner->Stop();
    CCActionInterval::Stop();
}

Ref<CCActionInterval> CCActionEase::InnerReverse() const {
    const Ref<CCActionInterval> reverse = m_pInner->Reverse().As<CCActionInterval>();
    if (!reverse) {
        throw Engine::InvalidCastError("The reverse of an eased action must be an interval action.");
    }
    return reverse;
}

Ref<CCFiniteTimeAction> CCActionEase::Reverse() {
    return Engine::New<CCActionEase>(InnerReverse());
}

Ref<CCAction> CCActionEase::CopyInto(const Ref<CCAction>& zone) const {
    return CopyEase<CCActionEase>(CopyAs(*this, zone), m_pInner);
}

bool CCEaseRateAction::InitWithAction(const Ref<CCActionInterval>& pAction, float fRate) {
    m_fRate = fRate;
    return CCActionEase::InitWithAction(pAction);
}

Ref<CCFiniteTimeAction> CCEaseRateAction::Reverse() {
    // A rate of 2 comes back as 0.5, and reversing again gives 2.
    return Engine::New<CCEaseRateAction>(InnerReverse(), 1 / m_fRate);
}

Ref<CCAction> CCEaseRateAction::CopyInto(const Ref<CCAction>& zone) const {
    // Initialised as the base class on purpose: its one-argument InitWithAction leaves the rate
    // alone, and the two-argument overload here hides it from calls made through this class.
    return CopyEase<CCActionEase>(CopyAs(*this, zone), m_pInner);
}

bool CCEaseElastic::InitWithAction(const Ref<CCActionInterval>& pAction, float fPeriod) {
    m_fPeriod = fPeriod;
    return CCActionEase::InitWithAction(pAction);
}

Ref<CCAction> CCEaseElastic::CopyInto(const Ref<CCAction>& zone) const {
    // Going through CCEaseElastic instead would pick its one-argument overload, which sets the
    // period back to 0.3.
    return CopyEase<CCActionEase>(CopyAs(*this, zone), m_pInner);
}

bool CCEaseCustom::InitWithAction(const Ref<CCActionInterval>& action, EaseFunction easeFunc) {
    m_EaseFunc = std::move(easeFunc);
    return CCActionEase::InitWithAction(action);
}

Ref<CCFiniteTimeAction> CCEaseCustom::Reverse() {
    // A caller's curve has no known mirror, so time is reversed around a copy, which leaves this
    // ease free to run on its own.
    return Engine::New<CCReverseTime>(Copy().As<CCFiniteTimeAction>());
}

Ref<CCAction> CCEaseCustom::CopyInto(const Ref<CCAction>& zone) const {
    return CopyEase<CCActionEase>(CopyAs(*this, zone), m_pInner);
}

void CCActionEase::ReleaseTarget() {
    CCActionInterval::ReleaseTarget();
    m_pInner->ReleaseTarget();
}

} // namespace ZqAction
