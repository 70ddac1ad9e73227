/*
 * Tweens a node's scale factors from the values found at the start. StartWithTarget records start
 * and change per axis, and Update feeds those pairs to Detail::TweenAxes. The multiplying action
 * reuses the 2D goal action and replaces only the changes, while the 3D action goes through the
 * node's separate 3D accessors.
 */
#include "actions/interval/cc_scale.h"

#include "actions/interval/axis_tween.h"

namespace ZqAction {

using Engine::Ref;

CCScaleTo::CCScaleTo(float duration, float sx, float sy)
    : CCActionInterval(duration), m_fEndScaleX(sx), m_fEndScaleY(sy) {}

void CCScaleTo::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    Detail::StartAxes(*target, {{&TargetObject::ScaleX, &m_fStartScaleX, &m_fDeltaX, m_fEndScaleX},
                                {&TargetObject::ScaleY, &m_fStartScaleY, &m_fDeltaY, m_fEndScaleY}});
}

void CCScaleTo::Update(float time) {
    Detail::TweenAxes(TargetNode(), time,
                      {{&TargetObject::SetScaleX, m_fStartScaleX, m_fDeltaX},
                       {&TargetObject::SetScaleY, m_fStartScaleY, m_fDeltaY}});
}

void CCScaleBy::StartWithTarget(const Ref<CCNode>& target) {
    CCScaleTo::StartWithTarget(target);
    // The base call has to come first, since it fills the start scales. It also sets changes that
    // treat the factors as goals, which these lines replace. With a start of 2 and a factor of 3
    // the change is 2 * 3 - 2 = 4, so the node ends at 6.
    m_fDeltaX = m_fStartScaleX * m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fStartScaleY * m_fEndScaleY - m_fStartScaleY;
}

Ref<CCFiniteTimeAction> CCScaleBy::Reverse() {
    // Reciprocal factors undo the multiplication: 4 is answered by 0.25.
    return Engine::New<CCScaleBy>(m_fDuration, 1 / m_fEndScaleX, 1 / m_fEndScaleY);
}

CCScaleTo3D::CCScaleTo3D(float duration, float sx, float sy, float sz)
    : CCActionInterval(duration), m_fEndScaleX(sx), m_fEndScaleY(sy), m_fEndScaleZ(sz) {}

void CCScaleTo3D::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    Detail::StartAxes(*target, {{&TargetObject::ScaleX3D, &m_fStartScaleX, &m_fDeltaX, m_fEndScaleX},
                                {&TargetObject::ScaleY3D, &m_fStartScaleY, &m_fDeltaY, m_fEndScaleY},
                                {&TargetObject::ScaleZ3D, &m_fStartScaleZ, &m_fDeltaZ, m_fEndScaleZ}});
}

void CCScaleTo3D::Update(float time) {
    Detail::TweenAxes(TargetNode(), time,
                      {{&TargetObject::SetScaleX3D, m_fStartScaleX, m_fDeltaX},
                       {&TargetObject::SetScaleY3D, m_fStartScaleY, m_fDeltaY},
                       {&TargetObject::SetScaleZ3D, m_fStartScaleZ, m_fDeltaZ}});
}

} // namespace ZqAction
