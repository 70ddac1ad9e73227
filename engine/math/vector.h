/*
 * Defines the vectors of two, three and four floats that the rotations, matrices and shapes build
 * on. They are plain values: operators return new vectors, and the compound assignments are
 * written in terms of the plain operators. Lengths go from `Dot` through `SqrMagnitude` to
 * `Magnitude`, and `Normalized` builds on that. Vectors too short to normalize become exactly
 * zero, which callers test for with `==`.
 */
#pragma once

#include "math/mathf.h"

#include <string>

namespace Engine {

// A point, direction or size in the plane; nothing in the type tells them apart.
struct ZQ_CLASS Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    ZQ_PROPERTY static constexpr Vector2 Zero() { return {}; }
    ZQ_PROPERTY static constexpr Vector2 One() { return {1, 1}; }

    // Spares the square root, which is enough for comparing lengths with a squared limit.
    ZQ_PROPERTY ZQ_LEAF float SqrMagnitude() const { return Dot(*this, *this); }
    ZQ_PROPERTY ZQ_LEAF float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// Zero for a vector too short to have a direction.
    ZQ_PROPERTY ZQ_LEAF Vector2 Normalized() const {
        // The limit keeps rounding noise from being blown up into a direction. A NaN length fails
        // the comparison too and gives zero.
        return Magnitude() > 1e-5f ? *this / Magnitude() : Zero();
    }

    ZQ_LEAF static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    ZQ_LEAF static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    ZQ_LEAF static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Component by component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
    // Where one component is NaN, `fmin` takes the other.
    ZQ_LEAF static Vector2 Min(Vector2 a, Vector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    ZQ_LEAF static Vector2 Max(Vector2 a, Vector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
    // `t` is clamped to the range from 0 to 1. From (0, 0) to (10, 20), 0.25 gives (2.5, 5), and
    // 1.5 stops at the end.
    ZQ_LEAF static Vector2 Lerp(Vector2 from, Vector2 to, float t) {
        return from + (to - from) * Mathf::Clamp01(t);
    }

    std::string ToString() const;

    /// Axis 0 is x.
    float& operator[](int axis) { return axis == 0 ? x : y; }
    // An index other than 0 reads y, without a range check.
    float operator[](int axis) const { return axis == 0 ? x : y; }
    ZQ_LEAF Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
    ZQ_LEAF Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
    ZQ_LEAF Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    // No check for 0; the components become infinite or NaN then.
    ZQ_LEAF Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    // Lets the factor stand on the left as well.
    friend Vector2 operator*(float factor, Vector2 vector) { return vector * factor; }
    Vector2& operator+=(Vector2 other) { return *this = *this + other; }
    Vector2& operator-=(Vector2 other) { return *this = *this - other; }
    Vector2& operator*=(float factor) { return *this = *this * factor; }
    // Exact comparison, without tolerance: results of different calculations may differ in the
    // last bit, and a vector with a NaN does not equal itself.
    bool operator==(const Vector2&) const = default;
};

/// Space is left-handed: +x is right, +y up and +z forward.
struct ZQ_CLASS Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    // Two numbers are enough; z is then 0, in the plane of the 2D vectors.
    constexpr Vector3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    // Explicit, so a `Vector2` does not turn into a `Vector3` unnoticed.
    constexpr explicit Vector3(Vector2 xy, float z = 0) : x(xy.x), y(xy.y), z(z) {}

    ZQ_PROPERTY static constexpr Vector3 Zero() { return {}; }
    ZQ_PROPERTY static constexpr Vector3 One() { return {1, 1, 1}; }
    ZQ_PROPERTY static constexpr Vector3 Right() { return {1, 0, 0}; }
    ZQ_PROPERTY static constexpr Vector3 Up() { return {0, 1, 0}; }
    ZQ_PROPERTY static constexpr Vector3 Forward() { return {0, 0, 1}; }

    ZQ_PROPERTY ZQ_LEAF Vector2 XY() const { return {x, y}; }
    ZQ_PROPERTY ZQ_LEAF float SqrMagnitude() const { return Dot(*this, *this); }
    ZQ_PROPERTY ZQ_LEAF float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// Zero for a vector too short to have a direction.
    ZQ_PROPERTY ZQ_LEAF Vector3 Normalized() const {
        // Same limit as for `Vector2`. `Quaternion` relies on the exact zero to detect a missing
        // axis.
        return Magnitude() > 1e-5f ? *this / Magnitude() : Zero();
    }

    ZQ_LEAF static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters, since swapping the operands negates the result. Right cross up is
    // forward: (1, 0, 0) and (0, 1, 0) give (0, 0, 1). Parallel vectors give zero, and the length
    // is otherwise the product of both lengths and the sine of the angle.
    ZQ_LEAF static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    ZQ_LEAF static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    /// In degrees, from 0 to 180.
    ZQ_LEAF static float Angle(Vector3 a, Vector3 b);
    // Multiplies component by component, unlike `Dot` and `Cross`.
    ZQ_LEAF static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // The x and y parts go through `Vector2`, so all three components treat NaN alike.
    ZQ_LEAF static Vector3 Min(Vector3 a, Vector3 b) {
        return Vector3(Vector2::Min(a.XY(), b.XY()), std::fmin(a.z, b.z));
    }
    ZQ_LEAF static Vector3 Max(Vector3 a, Vector3 b) {
        return Vector3(Vector2::Max(a.XY(), b.XY()), std::fmax(a.z, b.z));
    }
    // Moves along the straight line, so the length of a blended direction shrinks on the way:
    // halfway between right and up it is about 0.71.
    ZQ_LEAF static Vector3 Lerp(Vector3 from, Vector3 to, float t) {
        return from + (to - from) * Mathf::Clamp01(t);
    }

    std::string ToString() const;

    ZQ_LEAF Vector3 operator+(Vector3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    ZQ_LEAF Vector3 operator-(Vector3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    ZQ_LEAF Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    ZQ_LEAF Vector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    friend Vector3 operator*(float factor, Vector3 vector) { return vector * factor; }
    Vector3& operator+=(Vector3 other) { return *this = *this + other; }
    Vector3& operator-=(Vector3 other) { return *this = *this - other; }
    Vector3& operator*=(float factor) { return *this = *this * factor; }
    bool operator==(const Vector3&) const = default;
};

// Serves as a matrix column and as a vector to multiply. In a product with a transform matrix, w
// scales the move: 1 for a point, 0 for a direction.
struct ZQ_CLASS Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    // Drops w without dividing by it.
    ZQ_PROPERTY ZQ_LEAF Vector3 XYZ() const { return {x, y, z}; }

    ZQ_LEAF Vector4 operator+(Vector4 other) const {
        return {x + other.x, y + other.y, z + other.z, w + other.w};
    }
    // Goes through `+` and `*`, so w is subtracted as well.
    ZQ_LEAF Vector4 operator-(Vector4 other) const { return *this + other * -1; }
    Vector4 operator*(float factor) const { return {x * factor, y * factor, z * factor, w * factor}; }
    bool operator==(const Vector4&) const = default;
};

} // namespace Engine
