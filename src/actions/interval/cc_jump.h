#pragma once

#include "actions/base/cc_action.h"
#include "actions/geometry/cc_geometry.h"

#include <cstdint>

namespace ZqAction {

/// Moves the node by a delta in parabolic jumps of a height, tracking like `CCMoveBy`.
class ZQ_CLASS CCJumpBy : public CCActionInterval {
public:
    CCJumpBy(float duration, const CCPoint& position, float height, std::uint32_t jumps);

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Update(float time) override;
    /// The jumps back along the displacement.
    Engine::Ref<CCFiniteTimeAction> Reverse() override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    CCPoint m_delta;
    float m_height = 0;
    std::uint32_t m_nJumps = 0;
    CCPoint m_startPosition;
    CCPoint m_previousPos;
    /// What this run travels: the delta, or for a jump to a goal the way from the start to it.
    CCPoint m_displacement;
};

/// Jumps to a goal. The goal is kept, so the action can run again.
class ZQ_CLASS CCJumpTo : public CCJumpBy {
public:
    using CCJumpBy::CCJumpBy;

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }
};

} // namespace ZqAction
