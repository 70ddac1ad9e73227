/*
 * Declares interval actions that tween a node's scale, in 2D to a goal or by a factor, and in 3D
 * to a goal. The factor-based action inherits the goal-based one's Update and storage and changes
 * only how the tween is prepared. Start and change fields are working state that StartWithTarget
 * refills, while the end fields come from the constructor.
 */
#pragma once

#include "actions/base/cc_action.h"

namespace ZqAction {

/// Scales the node's two 2D axes to goal factors.
class ZQ_CLASS CCScaleTo : public CCActionInterval {
public:
    CCScaleTo(float duration, float s) : CCScaleTo(duration, s, s) {}
    CCScaleTo(float duration, float sx, float sy);

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Update(float time) override;

protected:
    // *this has the static type of the class that writes the override, so a derived class repeats
    // it to hand CopyAs its own type.
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    // The changes stay 0 until StartWithTarget has run.
    float m_fDeltaX = 0;
    float m_fDeltaY = 0;
    // Goals in CCScaleTo, but multipliers in CCScaleBy, which passes its factors through the same
    // constructor.
    float m_fEndScaleX = 0;
    float m_fEndScaleY = 0;
    float m_fStartScaleX = 0;
    float m_fStartScaleY = 0;
};

/// Multiplies the node's two 2D scale factors.
class ZQ_CLASS CCScaleBy : public CCScaleTo {
public:
    CCScaleBy(float duration, float s) : CCScaleTo(duration, s, s) {}
    CCScaleBy(float duration, float sx, float sy) : CCScaleTo(duration, sx, sy) {}

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    /// The inverse factors.
    Engine::Ref<CCFiniteTimeAction> Reverse() override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }
};

/// Scales the node's three 3D factors to goals.
class ZQ_CLASS CCScaleTo3D : public CCActionInterval {
public:
    CCScaleTo3D(float duration, float s) : CCScaleTo3D(duration, s, s, s) {}
    CCScaleTo3D(float duration, float sx, float sy, float sz);

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Update(float time) override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    float m_fDeltaX = 0;
    float m_fDeltaY = 0;
    float m_fDeltaZ = 0;
    float m_fEndScaleX = 0;
    float m_fEndScaleY = 0;
    float m_fEndScaleZ = 0;
    float m_fStartScaleX = 0;
    float m_fStartScaleY = 0;
    float m_fStartScaleZ = 0;
};

} // namespace ZqAction
