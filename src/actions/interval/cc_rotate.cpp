/*
 * Turns a node about its three axes, either by given changes or to given goals. Both actions
 * record start angles in StartWithTarget, and Update hands pairs of start and change to
 * Detail::TweenAxes, so starting must come before updating. The goal-based action can work out its
 * changes only at that point, because they depend on how the node is turned by then.
 */
#include "actions/interval/cc_rotate.h"

#include "actions/interval/axis_tween.h"

#include <cmath>

namespace ZqAction {

using Engine::Ref;

namespace {

/// The remainder of one turn, with the sign of the angle.
float ReduceAngle(float angle) {
    // std::fmod keeps the sign of its first argument, so 450 becomes 90 and -450 becomes -90.
    return std::fmod(angle, angle > 0 ? 360.0f : -360.0f);
}

} // namespace

CCRotateBy::CCRotateBy(float duration, float fDeltaAngleX, float fDeltaAngleY, float fDeltaAngleZ)
    : CCActionInterval(duration), m_fAngleX(fDeltaAngleX), m_fAngleY(fDeltaAngleY), m_fAngleZ(fDeltaAngleZ) {}

void CCRotateBy::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    m_fStartAngleX = target->RotationX();
    m_fStartAngleY = target->RotationY();
    m_fStartAngleZ = target->RotationZ();
}

void CCRotateBy::Update(float time) {
    Detail::TweenAxes(TargetNode(), time,
                      {{&TargetObject::SetRotationX, m_fStartAngleX, m_fAngleX},
                       {&TargetObject::SetRotationY, m_fStartAngleY, m_fAngleY},
                       {&TargetObject::SetRotationZ, m_fStartAngleZ, m_fAngleZ}});
}

Ref<CCFiniteTimeAction> CCRotateBy::Reverse() {
    // Just the changes are negated. The new action reads its own start angles when it is started.
    return Engine::New<CCRotateBy>(m_fDuration, -m_fAngleX, -m_fAngleY, -m_fAngleZ);
}

CCRotateTo::CCRotateTo(float duration, float x, float y, float z)
    : CCActionInterval(duration), m_fDstAngleX(x), m_fDstAngleY(y), m_fDstAngleZ(z) {}

void CCRotateTo::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    // The goals are passed unreduced: a node at 370 with a goal of 20 starts from 10 and turns by
    // 10.
    Detail::StartAxes(*target,
                      {{&TargetObject::RotationX, &m_fStartAngleX, &m_fDiffAngleX, m_fDstAngleX},
                       {&TargetObject::RotationY, &m_fStartAngleY, &m_fDiffAngleY, m_fDstAngleY},
                       {&TargetObject::RotationZ, &m_fStartAngleZ, &m_fDiffAngleZ, m_fDstAngleZ}},
                      &ReduceAngle);
}

void CCRotateTo::Update(float time) {
    Detail::TweenAxes(TargetNode(), time,
                      {{&TargetObject::SetRotationX, m_fStartAngleX, m_fDiffAngleX},
                       {&TargetObject::SetRotationY, m_fStartAngleY, m_fDiffAngleY},
                       {&TargetObject::SetRotationZ, m_fStartAngleZ, m_fDiffAngleZ}});
}

} // namespace ZqAction
