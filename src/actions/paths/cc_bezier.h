#pragma once

#include "actions/base/cc_action.h"
#include "actions/geometry/cc_geometry.h"

namespace ZqAction {

/// Two control points and an end point of a cubic Bezier curve that starts at (0, 0).
struct ZQ_CLASS CCBezierConfig {
    CCPoint ControlPoint1;
    CCPoint ControlPoint2;
    CCPoint EndPosition;
};

/// Moves the node along a Bezier curve of offsets from where it starts, tracking like `CCMoveBy`.
class ZQ_CLASS CCBezierBy : public CCActionInterval {
public:
    CCBezierBy(float t, const CCBezierConfig& c) { InitWithDuration(t, c); }
    CCBezierBy(float t, const CCPoint& point1, const CCPoint& point2, const CCPoint& endPoint)
        : CCBezierBy(t, CCBezierConfig{point1, point2, endPoint}) {}

    bool InitWithDuration(float t, const CCBezierConfig& c);

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Update(float time) override;
    /// The same curve run backwards from where this one ends.
    Engine::Ref<CCFiniteTimeAction> Reverse() override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    CCBezierConfig m_sConfig;
    CCPoint m_startPosition;
    CCPoint m_previousPosition;
    /// The curve of this run, in offsets from its start.
    CCBezierConfig _path;
};

/// Moves the node along a Bezier curve of absolute points. The points are kept, so the action can run again.
class ZQ_CLASS CCBezierTo : public CCBezierBy {
public:
    using CCBezierBy::CCBezierBy;

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }
};

} // namespace ZqAction
