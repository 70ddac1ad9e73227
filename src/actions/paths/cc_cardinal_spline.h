#pragma once

#include "actions/base/cc_action.h"
#include "actions/geometry/cc_geometry.h"

#include <vector>

namespace ZqAction {

/// Moves the node along a cardinal spline through absolute points; a move made by anything else stays in
/// effect for the rest of the path. A spline needs at least one point.
class ZQ_CLASS CCCardinalSplineTo : public CCActionInterval {
public:
    CCCardinalSplineTo(float duration, const std::vector<CCPoint>& points, float tension) {
        CCCardinalSplineTo::InitWithDuration(duration, points, tension);
    }

    ZQ_PROPERTY const std::vector<CCPoint>& Points() const { return m_pPoints; }
    ZQ_PROPERTY void SetPoints(std::vector<CCPoint> points);

    /// Throws `ArgumentError` for an empty list.
    bool InitWithDuration(float duration, const std::vector<CCPoint>& points, float tension);

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Update(float time) override;
    /// The points in reverse order.
    Engine::Ref<CCFiniteTimeAction> Reverse() override;
    virtual void UpdatePosition(const CCPoint& newPos);

protected:
    CCCardinalSplineTo() = default;

    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    float m_fDeltaT = 0;
    float m_fTension = 0;
    std::vector<CCPoint> m_pPoints;
    CCPoint m_previousPosition;
    CCPoint m_accumulatedDiff;
};

/// Moves the node along a cardinal spline through offsets from where it starts.
class ZQ_CLASS CCCardinalSplineBy : public CCCardinalSplineTo {
public:
    CCCardinalSplineBy(float duration, const std::vector<CCPoint>& points, float tension)
        : CCCardinalSplineTo(duration, points, tension) {}

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    /// The same shape run backwards, as offsets from where this path ends.
    Engine::Ref<CCFiniteTimeAction> Reverse() override;
    void UpdatePosition(const CCPoint& newPos) override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    CCPoint m_startPosition;
};

/// A cardinal spline to absolute points with tension 0.5.
class ZQ_CLASS CCCatmullRomTo : public CCCardinalSplineTo {
public:
    CCCatmullRomTo(float dt, const std::vector<CCPoint>& points) : CCCardinalSplineTo(dt, points, 0.5f) {}

    bool InitWithDuration(float dt, const std::vector<CCPoint>& points) {
        return CCCardinalSplineTo::InitWithDuration(dt, points, 0.5f);
    }

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }
};

/// A cardinal spline through offsets with tension 0.5.
class ZQ_CLASS CCCatmullRomBy : public CCCardinalSplineBy {
public:
    CCCatmullRomBy(float dt, const std::vector<CCPoint>& points) : CCCardinalSplineBy(dt, points, 0.5f) {}

    bool InitWithDuration(float dt, const std::vector<CCPoint>& points) {
        return CCCardinalSplineTo::InitWithDuration(dt, points, 0.5f);
    }

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }
};

} // namespace ZqAction
