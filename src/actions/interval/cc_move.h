#pragma once

#include "actions/base/cc_action.h"
#include "actions/geometry/cc_geometry.h"
#include "math/vector.h"

namespace ZqAction {

/// Moves the node by a delta. It tracks what it wrote last, so that moves made by anything else in between
/// stay in effect and two moves on one node add up.
class ZQ_CLASS CCMoveBy : public CCActionInterval {
public:
    CCMoveBy(float duration, const CCPoint& position) { CCMoveBy::InitWithDuration(duration, position); }

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Update(float time) override;
    /// A move by the opposite delta.
    Engine::Ref<CCFiniteTimeAction> Reverse() override;
    virtual bool InitWithDuration(float duration, const CCPoint& position);

protected:
    CCMoveBy() = default;

    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    CCPoint m_positionDelta;
    CCPoint m_endPosition;
    CCPoint m_startPosition;
    CCPoint m_previousPosition;
};

/// Moves the node on the straight line to a goal, which it reaches at the end whatever moved it meanwhile.
class ZQ_CLASS CCMoveTo : public CCMoveBy {
public:
    CCMoveTo(float duration, const CCPoint& position) { CCMoveTo::InitWithDuration(duration, position); }

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Update(float time) override;
    /// Stores the goal.
    bool InitWithDuration(float duration, const CCPoint& position) override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }
};

/// Moves the node's 3D position by a delta, tracking like `CCMoveBy`.
class ZQ_CLASS CCMoveBy3D : public CCActionInterval {
public:
    CCMoveBy3D(float duration, const Engine::Vector3& position) {
        CCMoveBy3D::InitWithDuration(duration, position);
    }

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Update(float time) override;
    virtual bool InitWithDuration(float duration, const Engine::Vector3& position);

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    Engine::Vector3 m_positionDelta;
    Engine::Vector3 m_startPosition;
    Engine::Vector3 m_previousPosition;
};

} // namespace ZqAction
