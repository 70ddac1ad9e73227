/*
 * Evaluates curves as sums of their points, weighted by polynomials in `t` that add up to 1, so
 * shifting all the points shifts the result equally.
 */
#include "actions/paths/cc_spline_math.h"

#include <algorithm>

namespace ZqAction {

CCPoint CCSplineMath::CCCardinalSplineAt(const CCPoint& p0, const CCPoint& p1, const CCPoint& p2,
                                         const CCPoint& p3, float tension, float t) {
    tension = std::clamp(tension, 0.0f, 1.0f);
    // Tension 1 makes this 0, which removes the outer points and leaves a straight line from p1 to
    // p2. Tension 0.5 gives 0.25, and halfway the weights are -0.03125, 0.53125, 0.53125 and
    // -0.03125.
    const float s = (1 - tension) / 2;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float b1 = s * (-t3 + 2 * t2 - t);
    const float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    const float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    const float b4 = s * (t3 - t2);
    return {p0.X * b1 + p1.X * b2 + p2.X * b3 + p3.X * b4, p0.Y * b1 + p1.Y * b2 + p2.Y * b3 + p3.Y * b4};
}

float CCSplineMath::CubicBezier(float a, float b, float c, float d, float t) {
    const float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

float CCSplineMath::QuadBezier(float a, float b, float c, float t) {
    const float u = 1 - t;
    return u * u * a + 2 * t * u * b + t * t * c;
}

} // namespace ZqAction
