/*
 * Builds, combines and reads back rotations, with GLM doing part of the arithmetic. Values cross
 * to GLM and back through `ToGlm` and `FromGlm`, which keep the two component orders apart.
 * `AngleAxis` is the base for the Euler and from-to constructions, and turns degenerate input into
 * the identity. Products apply the right operand first.
 */
#include "math/quaternion.h"

#include <glm/gtc/quaternion.hpp>

namespace Engine {
namespace {

glm::quat ToGlm(Quaternion q) {
    // GLM's constructor takes w first, whereas `Quaternion` takes it last.
    return {q.w, q.x, q.y, q.z};
}
glm::vec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}
Quaternion FromGlm(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}

Vector3 AnyPerpendicular(Vector3 direction) {
    // Crossing with a nearly parallel axis would give almost nothing, so a direction close to x
    // uses up instead. The result need not have length 1.
    return Vector3::Cross(direction, std::abs(direction.x) < 0.9f ? Vector3::Right() : Vector3::Up());
}

/// Rounding noise below zero reads as 0, not as 359.99999.
float ReadBack(double radians) {
    const auto degrees = static_cast<float>(radians * 180 / std::numbers::pi);
    return std::abs(degrees) < 1e-4f ? 0 : Mathf::Repeat(degrees, 360);
}

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // The rightmost factor acts first, which gives the order z, x, y.
    return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) * AngleAxis(z, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const Vector3 direction = axis.Normalized();
    if (angle == 0 || direction == Vector3::Zero()) {
        return {};
    }
    return FromGlm(glm::angleAxis(angle * Mathf::Deg2Rad, ToGlm(direction)));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    forward = forward.Normalized();
    // Zero when `forward` is zero or parallel to `up`, which leaves the roll undecided; the
    // shortest turn from +z is used then.
    const Vector3 right = Vector3::Cross(up, forward).Normalized();
    if (right == Vector3::Zero()) {
        return FromToRotation(Vector3::Forward(), forward);
    }
    return FromGlm(
        glm::quat_cast(glm::mat3(ToGlm(right), ToGlm(Vector3::Cross(forward, right)), ToGlm(forward))));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    from = from.Normalized();
    to = to.Normalized();
    const Vector3 axis = Vector3::Cross(from, to).Normalized();
    // Parallel directions have no cross product. Opposite ones need a half turn around some
    // perpendicular axis; for equal ones the angle is 0 and the axis does not matter.
    return AngleAxis(Vector3::Angle(from, to), axis == Vector3::Zero() ? AnyPerpendicular(from) : axis);
}

Vector3 Quaternion::EulerAngles() const {
    // Doubles keep the angles accurate near the poles. GLM indexes by column, then row, so `m[2]`
    // is the turned forward axis.
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(ToGlm(Normalized()))));
    const double sinX = -m[2][1];
    // Being a length, this is not negative, so x reads back within 90 degrees of level. Euler(100,
    // 0, 0) comes back as about (80, 180, 180), the same rotation.
    const double cosX = std::hypot(m[0][1], m[1][1]);
    // Looking straight up or down, y and z turn around one axis; y gets all of it.
    constexpr double Upright = 1e-3;
    if (cosX < Upright) {
        return {sinX > 0 ? 90.0f : 270.0f, ReadBack(std::atan2(-m[0][2], m[0][0])), 0};
    }
    return {ReadBack(std::atan2(sinX, cosX)), ReadBack(std::atan2(m[2][0], m[2][2])),
            ReadBack(std::atan2(m[0][1], m[1][1]))};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    // Also catches lengths that overflowed or became too small to divide by.
    if (!std::isnormal(length)) {
        return {};
    }
    // A length already this close to 1 leaves the components bit for bit as they were.
    return std::abs(length - 1) < 1e-6f ? *this : Quaternion(x / length, y / length, z / length, w / length);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const Quaternion turn = Inverse(a.Normalized()) * b.Normalized();
    // A quaternion and its negation are the same rotation, so the sign of w is dropped and the
    // answer stays within 180: a turn of 270 degrees measures 90.
    return 2 * std::atan2(Vector3(turn.x, turn.y, turn.z).Magnitude(), std::abs(turn.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion from, Quaternion to, float t) {
    t = Mathf::Clamp01(t);
    // The sign flips `to` when it lies on the far side, which gives the shorter way. For a dot
    // product of 0 it is 1, so `to` is not lost.
    return FromGlm(ToGlm(from) * (1 - t) + ToGlm(to) * (t * Mathf::Sign(Dot(from, to)))).Normalized();
}

Quaternion Quaternion::Slerp(Quaternion from, Quaternion to, float t) {
    return FromGlm(glm::slerp(ToGlm(from.Normalized()), ToGlm(to.Normalized()), Mathf::Clamp01(t)))
        .Normalized();
}

Quaternion Quaternion::operator*(Quaternion first) const {
    return FromGlm(ToGlm(*this) * ToGlm(first));
}

// Needs a quaternion of length 1. A quarter turn around y takes (0, 0, 1) through twice = (1.414,
// 0, 0) to (1, 0, 0).
Vector3 Quaternion::operator*(Vector3 point) const {
    const Vector3 axis(x, y, z);
    const Vector3 twice = Vector3::Cross(axis, point) * 2;
    return point + twice * w + Vector3::Cross(axis, twice);
}

} // namespace Engine
