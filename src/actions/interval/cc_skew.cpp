/*
 * Tweens a node's two skew angles to goals or by changes. The goal action reduces the current skew
 * and folds the difference; the change action runs that same start step and then puts its own
 * unfolded values in place.
 */
#include "actions/interval/cc_skew.h"

#include "actions/interval/axis_tween.h"

#include <cmath>

namespace ZqAction {

using Engine::Ref;

namespace {

float Reduce(float skew, float range) {
    return std::fmod(skew, skew > 0 ? range : -range);
}

/// Takes the shorter way round.
float Fold(float delta) {
    // One turn at most is added or taken off: from 350 to 10 the difference of -340 becomes 20.
    if (delta > 180) {
        return delta - 360;
    }
    return delta < -180 ? delta + 360 : delta;
}

} // namespace

bool CCSkewTo::InitWithDuration(float t, float sx, float sy) {
    CCActionInterval::InitWithDuration(t);
    m_fEndSkewX = sx;
    m_fEndSkewY = sy;
    return true;
}

void CCSkewTo::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    // The two axes wrap differently: a skew of 270 starts from 90 on X but stays 270 on Y.
    m_fStartSkewX = Reduce(target->SkewX(), 180);
    m_fStartSkewY = Reduce(target->SkewY(), 360);
    m_fDeltaX = Fold(m_fEndSkewX - m_fStartSkewX);
    m_fDeltaY = Fold(m_fEndSkewY - m_fStartSkewY);
}

void CCSkewTo::Update(float time) {
    Detail::TweenAxes(TargetNode(), time,
                      {{&TargetObject::SetSkewX, m_fStartSkewX, m_fDeltaX},
                       {&TargetObject::SetSkewY, m_fStartSkewY, m_fDeltaY}});
}

bool CCSkewBy::InitWithDuration(float t, float sx, float sy) {
    CCSkewTo::InitWithDuration(t, sx, sy);
    m_fSkewX = sx;
    m_fSkewY = sy;
    return true;
}

void CCSkewBy::StartWithTarget(const Ref<CCNode>& target) {
    CCSkewTo::StartWithTarget(target);
    // The given changes replace the folded ones, so a change of 270 is not turned into -90.
    m_fDeltaX = m_fSkewX;
    m_fDeltaY = m_fSkewY;
    m_fEndSkewX = m_fStartSkewX + m_fDeltaX;
    m_fEndSkewY = m_fStartSkewY + m_fDeltaY;
}

Ref<CCFiniteTimeAction> CCSkewBy::Reverse() {
    return Engine::New<CCSkewBy>(m_fDuration, -m_fSkewX, -m_fSkewY);
}

} // namespace ZqAction
