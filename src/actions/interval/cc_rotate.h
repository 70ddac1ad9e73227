#pragma once

#include "actions/base/cc_action.h"

namespace ZqAction {

/// Turns the node by angles in degrees about its three axes.
class ZQ_CLASS CCRotateBy : public CCActionInterval {
public:
    /// The angle goes to all three axes.
    CCRotateBy(float duration, float fDeltaAngle)
        : CCRotateBy(duration, fDeltaAngle, fDeltaAngle, fDeltaAngle) {}
    CCRotateBy(float duration, float fDeltaAngleX, float fDeltaAngleY, float fDeltaAngleZ);

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Update(float time) override;
    Engine::Ref<CCFiniteTimeAction> Reverse() override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    float m_fAngleX = 0;
    float m_fAngleY = 0;
    float m_fAngleZ = 0;
    float m_fStartAngleX = 0;
    float m_fStartAngleY = 0;
    float m_fStartAngleZ = 0;
};

/// Turns the node to goal angles in degrees, from its angles reduced to one turn; it may take the long way.
class ZQ_CLASS CCRotateTo : public CCActionInterval {
public:
    /// The goal goes to X and Y; the Z goal is 0.
    CCRotateTo(float duration, float fDeltaAngle) : CCRotateTo(duration, fDeltaAngle, fDeltaAngle, 0) {}
    CCRotateTo(float duration, float x, float y, float z);
    CCRotateTo() = default;

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Update(float time) override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    float m_fDiffAngleY = 0;
    float m_fDiffAngleX = 0;
    float m_fDiffAngleZ = 0;
    float m_fDstAngleX = 0;
    float m_fDstAngleY = 0;
    float m_fDstAngleZ = 0;
    float m_fStartAngleX = 0;
    float m_fStartAngleY = 0;
    float m_fStartAngleZ = 0;
};

} // namespace ZqAction
