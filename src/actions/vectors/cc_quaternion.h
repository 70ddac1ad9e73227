/*
 * A quaternion value type for rotations, with X, Y and Z as the vector part and W as the scalar
 * part. The static functions do the work; operators, in-place members and by-reference forms pass
 * on to them, so a change to one static function reaches them all. Nothing renormalises behind the
 * caller's back: sums, products and scaling return raw components, and Normalize is there to
 * restore unit length after a long chain of products.
 */
#pragma once

#include "actions/vectors/cc_vectors.h"

namespace ZqAction {

/// A rotation as a quaternion. Angles are radians. The by-reference forms write only their result.
struct ZQ_CLASS CCQuaternion {
    float X = 0;
    float Y = 0;
    float Z = 0;
    // A default-constructed value is all zeros, which is no rotation at all and cannot be
    // normalised; start from Identity() when accumulating rotations.
    float W = 0;

    ZQ_PROPERTY static CCQuaternion Identity() { return {0, 0, 0, 1}; }

    CCQuaternion() = default;
    CCQuaternion(float x, float y, float z, float w) : X(x), Y(y), Z(z), W(w) {}
    // Takes the parts as they are. The vector is not a rotation axis with an angle beside it;
    // CreateFromAxisAngle converts those.
    CCQuaternion(const CCVector3& vectorPart, float scalarPart)
        : X(vectorPart.X), Y(vectorPart.Y), Z(vectorPart.Z), W(scalarPart) {}
    // Explicit, so a four-component vector does not turn into a rotation unnoticed; the components
    // are copied without normalising.
    explicit CCQuaternion(const CCVector4& value) : X(value.X), Y(value.Y), Z(value.Z), W(value.W) {}

    static CCQuaternion Add(const CCQuaternion& a, const CCQuaternion& b);
    static void Add(const CCQuaternion& a, const CCQuaternion& b, CCQuaternion& result) {
        result = Add(a, b);
    }
    static CCQuaternion Subtract(const CCQuaternion& a, const CCQuaternion& b);
    static void Subtract(const CCQuaternion& a, const CCQuaternion& b, CCQuaternion& result) {
        result = Subtract(a, b);
    }
    // Flips all four components and so still describes the same rotation, unlike Conjugate, which
    // reverses it.
    static CCQuaternion Negate(const CCQuaternion& value) { return {-value.X, -value.Y, -value.Z, -value.W}; }
    static void Negate(const CCQuaternion& value, CCQuaternion& result) { result = Negate(value); }
    /// The Hamilton product a·b.
    static CCQuaternion Multiply(const CCQuaternion& a, const CCQuaternion& b);
    static void Multiply(const CCQuaternion& a, const CCQuaternion& b, CCQuaternion& result) {
        // The product is complete before the assignment, so the result may be one of the factors;
        // the other by-reference forms work in the same way.
        result = Multiply(a, b);
    }
    static CCQuaternion Multiply(const CCQuaternion& a, float scale);
    static void Multiply(const CCQuaternion& a, float scale, CCQuaternion& result) {
        result = Multiply(a, scale);
    }
    /// Rotation a followed by rotation b.
    static CCQuaternion Concatenate(const CCQuaternion& a, const CCQuaternion& b) { return Multiply(b, a); }
    // The arguments come in the order in which the rotations apply, the reverse of the order that
    // Multiply takes.
    static void Concatenate(const CCQuaternion& a, const CCQuaternion& b, CCQuaternion& result) {
        result = Concatenate(a, b);
    }
    // For a unit quaternion this already is the inverse rotation, without the division that
    // Inverse makes.
    static CCQuaternion Conjugate(const CCQuaternion& value) {
        return {-value.X, -value.Y, -value.Z, value.W};
    }
    static void Conjugate(const CCQuaternion& value, CCQuaternion& result) { result = Conjugate(value); }
    void Conjugate() { *this = Conjugate(*this); }
    static CCQuaternion Inverse(const CCQuaternion& value);
    static void Inverse(const CCQuaternion& value, CCQuaternion& result) { result = Inverse(value); }
    static CCQuaternion Divide(const CCQuaternion& a, const CCQuaternion& b) {
        // Multiplies by the inverse on the right, so Divide(Multiply(a, b), b) gives back a, up to
        // rounding.
        return Multiply(a, Inverse(b));
    }
    static void Divide(const CCQuaternion& a, const CCQuaternion& b, CCQuaternion& result) {
        result = Divide(a, b);
    }
    // For unit quaternions this is the cosine of half the angle between the two rotations, up to
    // sign. Lerp and Slerp read the sign to choose the shorter way.
    static float Dot(const CCQuaternion& a, const CCQuaternion& b) {
        return a.X * b.X + a.Y * b.Y + a.Z * b.Z + a.W * b.W;
    }
    static void Dot(const CCQuaternion& a, const CCQuaternion& b, float& result) { result = Dot(a, b); }
    float Length() const;
    float LengthSquared() const { return Dot(*this, *this); }
    // Scales to length 1. An all-zero quaternion has no direction to keep and comes out as NaN.
    static CCQuaternion Normalize(const CCQuaternion& value);
    static void Normalize(const CCQuaternion& value, CCQuaternion& result) { result = Normalize(value); }
    void Normalize() { *this = Normalize(*this); }

    // The angle is in radians and the axis should be a unit vector, since its length carries over
    // into the result.
    static CCQuaternion CreateFromAxisAngle(const CCVector3& axis, float angle);
    static void CreateFromAxisAngle(const CCVector3& axis, float angle, CCQuaternion& result) {
        result = CreateFromAxisAngle(axis, angle);
    }
    /// Yaw about Y, pitch about X, roll about Z.
    static CCQuaternion CreateFromYawPitchRoll(float yaw, float pitch, float roll);
    static void CreateFromYawPitchRoll(float yaw, float pitch, float roll, CCQuaternion& result) {
        result = CreateFromYawPitchRoll(yaw, pitch, roll);
    }
    // Reads only the upper 3×3 part, which should be a pure rotation; scale in the matrix distorts
    // the result, while translation is ignored.
    static CCQuaternion CreateFromRotationMatrix(const Matrix& matrix);
    static void CreateFromRotationMatrix(const Matrix& matrix, CCQuaternion& result) {
        result = CreateFromRotationMatrix(matrix);
    }
    /// Takes the shorter way, normalised.
    static CCQuaternion Lerp(const CCQuaternion& a, const CCQuaternion& b, float amount);
    static void Lerp(const CCQuaternion& a, const CCQuaternion& b, float amount, CCQuaternion& result) {
        result = Lerp(a, b, amount);
    }
    /// Falls back to linear weights for nearly equal rotations; not normalised.
    static CCQuaternion Slerp(const CCQuaternion& a, const CCQuaternion& b, float amount);
    static void Slerp(const CCQuaternion& a, const CCQuaternion& b, float amount, CCQuaternion& result) {
        result = Slerp(a, b, amount);
    }

    CCQuaternion operator+(const CCQuaternion& other) const { return Add(*this, other); }
    CCQuaternion operator-(const CCQuaternion& other) const { return Subtract(*this, other); }
    CCQuaternion operator-() const { return Negate(*this); }
    // As a rotation, a * b applies b first and then a.
    CCQuaternion operator*(const CCQuaternion& other) const { return Multiply(*this, other); }
    CCQuaternion operator*(float scale) const { return Multiply(*this, scale); }
    CCQuaternion operator/(const CCQuaternion& other) const { return Divide(*this, other); }
    bool operator==(const CCQuaternion& other) const {
        // Compares the components exactly, so q and -q differ although they rotate alike, and a
        // quaternion holding NaN does not equal even itself.
        return X == other.X && Y == other.Y && Z == other.Z && W == other.W;
    }
    bool operator!=(const CCQuaternion& other) const { return !(*this == other); }
    bool Equals(const CCQuaternion& other) const { return *this == other; }
    /// False for nothing or a value of another type.
    bool Equals(const Engine::Value& other) const {
        return other.Is<CCQuaternion>() && other.As<CCQuaternion>() == *this;
    }
    // Agrees with operator==, including for 0 and -0, which compare equal and which the standard
    // float hash must treat alike.
    int GetHashCode() const;

    /// "{X:" x " Y:" y " Z:" z " W:" w "}".
    std::string ToString() const;
    /// "Identity", or the four components.
    ZQ_PROPERTY std::string DebugDisplayString() const;
    // Keeps the component order of the constructor that takes a CCVector4, so converting there and
    // back loses nothing.
    CCVector4 ToVector4() const { return {X, Y, Z, W}; }
};

} // namespace ZqAction
