/*
 * Does the quaternion arithmetic, builds rotations from an axis, from angles or from a matrix, and
 * blends between two rotations. Inverse, Normalize and the blends are composed from the small
 * component-wise operations. The formulas that read a quaternion as a rotation expect unit length,
 * which the builders deliver for a unit axis or a pure rotation matrix.
 */
#include "actions/vectors/cc_quaternion.h"

#include "actions/vectors/cc_matrix.h"

#include <cmath>

namespace ZqAction {

CCQuaternion CCQuaternion::Add(const CCQuaternion& a, const CCQuaternion& b) {
    return {a.X + b.X, a.Y + b.Y, a.Z + b.Z, a.W + b.W};
}

CCQuaternion CCQuaternion::Subtract(const CCQuaternion& a, const CCQuaternion& b) {
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z, a.W - b.W};
}

CCQuaternion CCQuaternion::Multiply(const CCQuaternion& a, const CCQuaternion& b) {
    // The cross terms change sign when a and b are swapped, so the order of the factors matters.
    return {a.W * b.X + a.X * b.W + a.Y * b.Z - a.Z * b.Y, a.W * b.Y - a.X * b.Z + a.Y * b.W + a.Z * b.X,
            a.W * b.Z + a.X * b.Y - a.Y * b.X + a.Z * b.W, a.W * b.W - a.X * b.X - a.Y * b.Y - a.Z * b.Z};
}

CCQuaternion CCQuaternion::Multiply(const CCQuaternion& a, float scale) {
    return {a.X * scale, a.Y * scale, a.Z * scale, a.W * scale};
}

CCQuaternion CCQuaternion::Inverse(const CCQuaternion& value) {
    // Dividing by the squared length makes the product with the value the identity: (0,0,0,2)
    // gives (0,0,0,0.5). An all-zero value divides by zero and yields NaN.
    return Multiply(Conjugate(value), 1 / value.LengthSquared());
}

float CCQuaternion::Length() const {
    return std::sqrt(LengthSquared());
}

CCQuaternion CCQuaternion::Normalize(const CCQuaternion& value) {
    return Multiply(value, 1 / value.Length());
}

CCQuaternion CCQuaternion::CreateFromAxisAngle(const CCVector3& axis, float angle) {
    // A rotation is stored by its half angle: a quarter turn about Z becomes about (0, 0, 0.707,
    // 0.707). The axis is used as given, so it must have unit length for a unit result.
    const float half = angle * 0.5f;
    const float sin = std::sin(half);
    return {axis.X * sin, axis.Y * sin, axis.Z * sin, std::cos(half)};
}

CCQuaternion CCQuaternion::CreateFromYawPitchRoll(float yaw, float pitch, float roll) {
    const float sy = std::sin(yaw * 0.5f);
    const float cy = std::cos(yaw * 0.5f);
    const float sp = std::sin(pitch * 0.5f);
    const float cp = std::cos(pitch * 0.5f);
    const float sr = std::sin(roll * 0.5f);
    const float cr = std::cos(roll * 0.5f);
    // This is the product yaw·pitch·roll multiplied out, which applies roll first, then pitch,
    // then yaw.
    return {cy * sp * cr + sy * cp * sr, sy * cp * cr - cy * sp * sr, cy * cp * sr - sy * sp * cr,
            cy * cp * cr + sy * sp * sr};
}

CCQuaternion CCQuaternion::CreateFromRotationMatrix(const Matrix& m) {
    const float trace = m.M11 + m.M22 + m.M33;
    // A positive trace means W is large enough to divide by. The identity has trace 3, so s is 2
    // and W is 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1);
        const float half = 0.5f / s;
        return {(m.M23 - m.M32) * half, (m.M31 - m.M13) * half, (m.M12 - m.M21) * half, s * 0.5f};
    }
    // Otherwise the largest diagonal entry picks the component to take from the root, which keeps
    // s well away from zero. A half turn about X has the diagonal (1, -1, -1), giving s 2, X 1 and
    // W 0.
    if (m.M11 >= m.M22 && m.M11 >= m.M33) {
        const float s = std::sqrt(1 + m.M11 - m.M22 - m.M33);
        const float half = 0.5f / s;
        return {0.5f * s, (m.M12 + m.M21) * half, (m.M13 + m.M31) * half, (m.M23 - m.M32) * half};
    }
    if (m.M22 > m.M33) {
        const float s = std::sqrt(1 + m.M22 - m.M11 - m.M33);
        const float half = 0.5f / s;
        return {(m.M21 + m.M12) * half, 0.5f * s, (m.M32 + m.M23) * half, (m.M31 - m.M13) * half};
    }
    const float s = std::sqrt(1 + m.M33 - m.M11 - m.M22);
    const float half = 0.5f / s;
    return {(m.M31 + m.M13) * half, (m.M32 + m.M23) * half, 0.5f * s, (m.M12 - m.M21) * half};
}

CCQuaternion CCQuaternion::Lerp(const CCQuaternion& a, const CCQuaternion& b, float amount) {
    // A quaternion and its negation are the same rotation; flipping b when the dot product is
    // negative blends along the shorter arc.
    const CCQuaternion to = Dot(a, b) < 0 ? Negate(b) : b;
    return Normalize(Add(Multiply(a, 1 - amount), Multiply(to, amount)));
}

CCQuaternion CCQuaternion::Slerp(const CCQuaternion& a, const CCQuaternion& b, float amount) {
    const float d = Dot(a, b);
    const float c = std::abs(d);
    float first = 1 - amount;
    float second = amount;
    // Near 1 the angle is almost zero and so is its sine, the divisor below; the linear weights
    // set above then stand.
    if (c <= 0.999999f) {
        const float theta = std::acos(c);
        const float sinTheta = std::sin(theta);
        first = std::sin((1 - amount) * theta) / sinTheta;
        second = std::sin(amount * theta) / sinTheta;
    }
    if (d < 0) {
        // Negating the weight has the effect of negating b, to match the absolute value taken for
        // the angle.
        second = -second;
    }
    return Add(Multiply(a, first), Multiply(b, second));
}

int CCQuaternion::GetHashCode() const {
    const std::hash<float> hash;
    // A plain sum, so the same components in another order hash alike.
    return static_cast<int>(hash(X) + hash(Y) + hash(Z) + hash(W));
}

std::string CCQuaternion::ToString() const {
    return Engine::Format("{{X:{0} Y:{1} Z:{2} W:{3}}}", X, Y, Z, W);
}

std::string CCQuaternion::DebugDisplayString() const {
    // An exact comparison: (0,0,0,-1) is the same rotation but prints as four numbers.
    if (*this == Identity()) {
        return "Identity";
    }
    return Engine::Format("{0} {1} {2} {3}", X, Y, Z, W);
}

} // namespace ZqAction
