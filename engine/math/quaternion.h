#pragma once

#include "math/vector.h"

namespace Engine {

/// A rotation. Angles are degrees, and Euler angles turn around z, then x, then y.
struct ZQ_CLASS Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    ZQ_PROPERTY static constexpr Quaternion Identity() { return {}; }
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
    ZQ_LEAF static Quaternion AngleAxis(float angle, Vector3 axis);
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    ZQ_LEAF static Quaternion FromToRotation(Vector3 from, Vector3 to);

    /// Each in [0, 360).
    ZQ_PROPERTY ZQ_LEAF Vector3 EulerAngles() const;
    /// The identity for (0, 0, 0, 0) and for what is not a number.
    ZQ_PROPERTY ZQ_LEAF Quaternion Normalized() const;

    ZQ_LEAF static Quaternion Inverse(Quaternion rotation) {
        return {-rotation.x, -rotation.y, -rotation.z, rotation.w};
    }
    ZQ_LEAF static float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    ZQ_LEAF static float Angle(Quaternion a, Quaternion b);
    /// Both take the shorter way and clamp `t`.
    ZQ_LEAF static Quaternion Lerp(Quaternion from, Quaternion to, float t);
    ZQ_LEAF static Quaternion Slerp(Quaternion from, Quaternion to, float t);

    /// Turns by `first`, then by this.
    Quaternion operator*(Quaternion first) const;
    Vector3 operator*(Vector3 point) const;
    bool operator==(const Quaternion&) const = default;
};

} // namespace Engine
