#pragma once

#include "actions/geometry/cc_geometry.h"

namespace ZqAction {

/// The curve arithmetic of the path actions.
class ZQ_CLASS CCSplineMath {
public:
    CCSplineMath() = delete;

    /// The cardinal spline between p1 (t = 0) and p2 (t = 1); the tension is limited to 0..1.
    static CCPoint CCCardinalSplineAt(const CCPoint& p0, const CCPoint& p1, const CCPoint& p2,
                                      const CCPoint& p3, float tension, float t);
    static float CubicBezier(float a, float b, float c, float d, float t);
    static float QuadBezier(float a, float b, float c, float t);
};

} // namespace ZqAction
