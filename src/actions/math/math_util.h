/*
 * Declares stateless helpers for angles, distances, easing and line geometry, reached through the
 * class itself. The easing functions map a progress value to an eased one, and the two shortest
 * are defined inline here. The intersection functions answer an optional, so a caller has to check
 * for a result before using it.
 */
#pragma once

#include "math/vector.h"

#include <optional>

namespace ZqFrame {

/// Angles, distances, easing curves and line functions on the engine's vectors.
class ZQ_CLASS MathUtil {
public:
    // Pi / 180. Multiplying turns degrees into radians: 90 gives about 1.5708, which is HalfPi.
    static constexpr float DegToRad = 0.017453292f;
    // 180 / pi, for the way back. Angle answers in degrees while RotatePoint takes radians, so an
    // angle handed from one to the other must be multiplied by DegToRad first.
    static constexpr float RadToDeg = 57.29578f;
    static constexpr float HalfPi = 1.5707964f;

    MathUtil() = delete;

    /// Degrees, from -180 to 180.
    static float Angle(float x, float y);
    static float SquaredDistance(float aX, float aY, float bX, float bY);
    static float Distance(float aX, float aY, float bX, float bY);

    // Hands t back as it is, with no clamp to the range 0 to 1.
    static float EaseLinear(float t) { return t; }
    static float EaseInSine(float t);
    static float EaseOutSine(float t);
    // Keeps 0 and 1 in place and starts slowly: 0.5 gives 0.125. There is no clamp, so 2 gives 8.
    static float EaseInCubic(float t) { return t * t * t; }
    static float EaseOutCubic(float t);
    static float EaseInOutCubic(float t);
    static float EaseInExpo(float t);
    static float EaseOutExpo(float t);
    static float EaseOutElastic(float t, float friction);
    static float EaseOutBack(float t);

    /// None when the line runs along the plane. Any direction length will do.
    static std::optional<Engine::Vector3> LinePlaneIntersection(Engine::Vector3 linePoint,
                                                                Engine::Vector3 lineVec,
                                                                Engine::Vector3 planeNormal,
                                                                Engine::Vector3 planePoint);
    /// The cross product: positive on one side, not divided by the line's length.
    static float PointToLineSignedDistance(Engine::Vector2 point, Engine::Vector2 lineA,
                                           Engine::Vector2 lineB);
    static Engine::Vector2 ClosestPointFromLine(Engine::Vector2 point, Engine::Vector2 lineA,
                                                Engine::Vector2 lineB);
    static Engine::Vector2 ClosestPointFromLineSegment(Engine::Vector2 point, Engine::Vector2 segmentA,
                                                       Engine::Vector2 segmentB);
    static Engine::Vector2 ClosestPointFromRay(Engine::Vector2 point, Engine::Vector2 segmentA,
                                               Engine::Vector2 segmentB);
    /// None for parallel lines.
    static std::optional<Engine::Vector2> LineLineIntersection(Engine::Vector2 line1A, Engine::Vector2 line1B,
                                                               Engine::Vector2 line2A,
                                                               Engine::Vector2 line2B);
    /// Counter-clockwise, in radians.
    static Engine::Vector2 RotatePoint(Engine::Vector2 point, Engine::Vector2 pivot, float angle);

private:
    static float ParameterOnLine(Engine::Vector2 point, Engine::Vector2 lineA, Engine::Vector2 lineB);
};

} // namespace ZqFrame
