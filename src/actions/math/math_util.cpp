/*
 * Provides easing curves and plane geometry as stateless functions. The easing functions map
 * progress from 0 to 1 onto a curve. The closest-point functions share ParameterOnLine and differ
 * in how they limit its result, and the intersection functions return an empty optional when there
 * is no single crossing point.
 */
#include "actions/math/math_util.h"

#include <cmath>

namespace ZqFrame {

using Engine::Vector2;
using Engine::Vector3;

namespace {

float Power2(float exponent) {
    return static_cast<float>(std::pow(2.0, static_cast<double>(exponent)));
}

} // namespace

float MathUtil::Angle(float x, float y) {
    return std::atan2(y, x) * RadToDeg;
}

float MathUtil::SquaredDistance(float aX, float aY, float bX, float bY) {
    return (aX - bX) * (aX - bX) + (aY - bY) * (aY - bY);
}

float MathUtil::Distance(float aX, float aY, float bX, float bY) {
    return std::sqrt(SquaredDistance(aX, aY, bX, bY));
}

float MathUtil::EaseInSine(float t) {
    return 1 - static_cast<float>(std::cos(static_cast<double>(t * HalfPi)));
}

float MathUtil::EaseOutSine(float t) {
    return static_cast<float>(std::sin(static_cast<double>(t * HalfPi)));
}

float MathUtil::EaseOutCubic(float t) {
    const float u = t - 1;
    return 1 + u * u * u;
}

// Two cubic halves meet at 0.5: 0.25 gives 0.0625 and 0.75 gives 0.9375.
float MathUtil::EaseInOutCubic(float t) {
    const float u = 2 * t;
    if (u < 1) {
        return 0.5f * u * u * u;
    }
    const float v = 2 - u;
    return 1 - 0.5f * v * v * v;
}

// Starts at 2^-10, about 0.001, rather than at 0, and reaches exactly 1. EaseOutExpo mirrors this,
// stopping just short of 1.
float MathUtil::EaseInExpo(float t) {
    return Power2(10 * (t - 1));
}

float MathUtil::EaseOutExpo(float t) {
    return 1 - Power2(-10 * t);
}

float MathUtil::EaseOutElastic(float t, float friction) {
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    // friction is the period of the swing, and must not be 0. The quarter-period shift makes the
    // sine -1 at time 0, so the curve leaves from 0.
    const float quarter = friction / 4;
    const double angle = (static_cast<double>(t) - quarter) * (2 * std::numbers::pi) / friction;
    return static_cast<float>(1 + std::pow(2.0, -10.0 * t) * std::sin(angle));
}

float MathUtil::EaseOutBack(float t) {
    const float u = t - 1;
    // Overshoots before settling: 0.5 gives about 1.088.
    return 1 + u * u * (1.70158f + 2.70158f * u);
}

std::optional<Vector3> MathUtil::LinePlaneIntersection(Vector3 linePoint, Vector3 lineVec,
                                                       Vector3 planeNormal, Vector3 planePoint) {
    const float along = Vector3::Dot(lineVec, planeNormal);
    // The limit is the smallest positive float, so in effect just a zero product counts as
    // parallel. A line lying within the plane gives no point either.
    if (std::abs(along) < 1.4e-45f) {
        return std::nullopt;
    }
    // The distance is measured in lengths of lineVec, so lineVec is stepped as given, not normalised.
    const float distance = Vector3::Dot(planePoint - linePoint, planeNormal) / along;
    return linePoint + lineVec * distance;
}

float MathUtil::PointToLineSignedDistance(Vector2 point, Vector2 lineA, Vector2 lineB) {
    // This cross product is not divided by the line's length. For a line from (0, 0) to (2, 0) and
    // the point (0, 3) it is 6, twice the distance. It is positive to the left of A to B with y
    // upward.
    return (point.y - lineA.y) * (lineB.x - lineA.x) - (point.x - lineA.x) * (lineB.y - lineA.y);
}

float MathUtil::ParameterOnLine(Vector2 point, Vector2 lineA, Vector2 lineB) {
    const Vector2 line = lineB - lineA;
    // Gives 0 at lineA, 1 at lineB, and values outside that range beyond them. The two points must
    // differ for a finite result.
    return Vector2::Dot(point - lineA, line) / line.SqrMagnitude();
}

Vector2 MathUtil::ClosestPointFromLine(Vector2 point, Vector2 lineA, Vector2 lineB) {
    return lineA + (lineB - lineA) * ParameterOnLine(point, lineA, lineB);
}

Vector2 MathUtil::ClosestPointFromLineSegment(Vector2 point, Vector2 segmentA, Vector2 segmentB) {
    const float t = ParameterOnLine(point, segmentA, segmentB);
    // If both ends coincide, t is 0 / 0, a NaN, which std::fmax replaces with 0, so segmentA is
    // returned.
    return segmentA + (segmentB - segmentA) * std::fmin(std::fmax(t, 0.0f), 1.0f);
}

Vector2 MathUtil::ClosestPointFromRay(Vector2 point, Vector2 segmentA, Vector2 segmentB) {
    // Only the lower end is limited, as the ray runs on past segmentB.
    const float t = ParameterOnLine(point, segmentA, segmentB);
    return segmentA + (segmentB - segmentA) * std::fmax(t, 0.0f);
}

std::optional<Vector2> MathUtil::LineLineIntersection(Vector2 line1A, Vector2 line1B, Vector2 line2A,
                                                      Vector2 line2B) {
    // Both lines are put in the form a * x + b * y = c and solved together. They count as endless,
    // so the crossing may lie outside the given points. (0, 0)-(2, 2) and (0, 2)-(2, 0) give det
    // -8 and the point (1, 1).
    const float a1 = line1B.y - line1A.y;
    const float b1 = line1A.x - line1B.x;
    const float c1 = a1 * line1A.x + b1 * line1A.y;
    const float a2 = line2B.y - line2A.y;
    const float b2 = line2A.x - line2B.x;
    const float c2 = a2 * line2A.x + b2 * line2A.y;
    const float det = a1 * b2 - a2 * b1;
    if (det == 0) {
        return std::nullopt;
    }
    return Vector2((b2 * c1 - b1 * c2) / det, (a1 * c2 - a2 * c1) / det);
}

Vector2 MathUtil::RotatePoint(Vector2 point, Vector2 pivot, float angle) {
    // The angle is in radians, unlike the degrees that Angle returns. Turning (2, 0) about (1, 0)
    // by a quarter turn gives (1, 1).
    const float cos = std::cos(angle);
    const float sin = std::sin(angle);
    const Vector2 offset = point - pivot;
    return pivot + Vector2(offset.x * cos - offset.y * sin, offset.x * sin + offset.y * cos);
}

} // namespace ZqFrame
