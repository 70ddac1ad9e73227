#include "actions/interval/cc_scale.h"

#include "actions/nodes/cc_node.h"

namespace ZqAction {

using Engine::Ref;

CCScaleTo::CCScaleTo(float duration, float sx, float sy)
    : CCActionInterval(duration), m_fEndScaleX(sx), m_fEndScaleY(sy) {}

void CCScaleTo::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    m_fStartScaleX = target->ScaleX();
    m_fStartScaleY = target->ScaleY();
    m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
}

void CCScaleTo::Update(float time) {
    if (CCNode* node = TargetNode()) {
        node->SetScaleX(m_fStartScaleX + m_fDeltaX * time);
        node->SetScaleY(m_fStartScaleY + m_fDeltaY * time);
    }
}

void CCScaleBy::StartWithTarget(const Ref<CCNode>& target) {
    CCScaleTo::StartWithTarget(target);
    m_fDeltaX = m_fStartScaleX * m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fStartScaleY * m_fEndScaleY - m_fStartScaleY;
}

Ref<CCFiniteTimeAction> CCScaleBy::Reverse() {
    return Engine::New<CCScaleBy>(m_fDuration, 1 / m_fEndScaleX, 1 / m_fEndScaleY);
}

CCScaleTo3D::CCScaleTo3D(float duration, float sx, float sy, float sz)
    : CCActionInterval(duration), m_fEndScaleX(sx), m_fEndScaleY(sy), m_fEndScaleZ(sz) {}

void CCScaleTo3D::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    m_fStartScaleX = target->ScaleX3D();
    m_fStartScaleY = target->ScaleY3D();
    m_fStartScaleZ = target->ScaleZ3D();
    m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
    m_fDeltaZ = m_fEndScaleZ - m_fStartScaleZ;
}

void CCScaleTo3D::Update(float time) {
    if (CCNode* node = TargetNode()) {
        node->SetScaleX3D(m_fStartScaleX + m_fDeltaX * time);
        node->SetScaleY3D(m_fStartScaleY + m_fDeltaY * time);
        node->SetScaleZ3D(m_fStartScaleZ + m_fDeltaZ * time);
    }
}

} // namespace ZqAction
