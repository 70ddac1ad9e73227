/*
 * Declares the skew actions, whose constructors pass their values through InitWithDuration. The
 * change-based action shares the goal-based one's fields and Update.
 */
#pragma once

#include "actions/base/cc_action.h"

namespace ZqAction {

/// Skews the node to goals. Skew is only cached by the node.
class ZQ_CLASS CCSkewTo : public CCActionInterval {
public:
    // A virtual call made during construction does not reach a derived override, so CCSkewBy calls
    // its own version from its own constructor.
    CCSkewTo(float t, float sx, float sy) { CCSkewTo::InitWithDuration(t, sx, sy); }

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Update(float time) override;
    virtual bool InitWithDuration(float t, float sx, float sy);

protected:
    CCSkewTo() = default;

    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    float m_fDeltaX = 0;
    float m_fDeltaY = 0;
    // CCSkewBy holds its changes here until it is started, then stores start plus change.
    float m_fEndSkewX = 0;
    float m_fEndSkewY = 0;
    // CCSkewBy's given changes, kept apart because starting overwrites the end values.
    float m_fSkewX = 0;
    float m_fSkewY = 0;
    float m_fStartSkewX = 0;
    float m_fStartSkewY = 0;
};

/// Skews the node by changes.
class ZQ_CLASS CCSkewBy : public CCSkewTo {
public:
    CCSkewBy(float t, float deltaSkewX, float deltaSkewY) {
        CCSkewBy::InitWithDuration(t, deltaSkewX, deltaSkewY);
    }

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    Engine::Ref<CCFiniteTimeAction> Reverse() override;
    /// Stores the changes.
    bool InitWithDuration(float t, float sx, float sy) override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }
};

} // namespace ZqAction
