/*
 * Defines plain value types for vectors of two, three and four floats, with zero as the default
 * for each component. Arithmetic operators forward to named static functions that the structs
 * obtain through CCVectorOps and ZQ_VECTOR_OPS, so an operator and its named function agree.
 * Geometric functions come as one form that returns its result, one that writes to a result
 * parameter, and array forms that fill an existing destination. The two single-vector forms share
 * one calculation, since the second just assigns what the first returns.
 */
#pragma once

#include "actions/vectors/cc_vector_ops.h"

namespace ZqAction {

// Declaring the names is enough here, as these types appear only in reference parameters and as a
// declared return type. The header for points and rectangles is included at the bottom, after the
// vectors are complete.
struct CCQuaternion;
struct Matrix;
struct Point;

/// A vector of two floats.
struct ZQ_CLASS CCVector2 : CCVectorOps<CCVector2, 2> {
    float X = 0;
    float Y = 0;

    // The empty braces fall back on the member initialisers, so both components are 0.
    ZQ_PROPERTY static CCVector2 Zero() { return {}; }
    ZQ_PROPERTY static CCVector2 One() { return {1, 1}; }
    ZQ_PROPERTY static CCVector2 UnitX() { return {1, 0}; }
    ZQ_PROPERTY static CCVector2 UnitY() { return {0, 1}; }

    CCVector2() = default;
    CCVector2(float x, float y) : X(x), Y(y) {}
    // Sets both components to the same number. Being explicit, it keeps a bare number from
    // silently turning into a vector where one is expected as an argument.
    explicit CCVector2(float value) : X(value), Y(value) {}

    ZQ_VECTOR_OPS;
    // The normal is expected to have length 1; it is not normalised here.
    static CCVector2 Reflect(const CCVector2& vector, const CCVector2& normal);
    // The result may be the same object as an input, because the returned value is complete before
    // it is assigned. This holds for the other inline result overloads written out below as well.
    static void Reflect(const CCVector2& vector, const CCVector2& normal, CCVector2& result) {
        result = Reflect(vector, normal);
    }
    // Moves a point: the translation row of the matrix is added. Use TransformNormal for
    // directions, which must not be moved.
    static CCVector2 Transform(const CCVector2& position, const Matrix& matrix);
    static void Transform(const CCVector2& position, const Matrix& matrix, CCVector2& result) {
        result = Transform(position, matrix);
    }
    static CCVector2 TransformNormal(const CCVector2& normal, const Matrix& matrix);
    static void TransformNormal(const CCVector2& normal, const Matrix& matrix, CCVector2& result) {
        result = TransformNormal(normal, matrix);
    }
    // Rotates within three dimensions and keeps only X and Y, so a rotation that tips the vector
    // out of the plane shortens it.
    static CCVector2 Transform(const CCVector2& value, const CCQuaternion& rotation);
    static void Transform(const CCVector2& value, const CCQuaternion& rotation, CCVector2& result) {
        result = Transform(value, rotation);
    }
    // Handles length elements, read from sourceIndex on and written from destinationIndex on. The
    // destination is never resized, so it must already hold destinationIndex + length elements.
    static void Transform(const std::vector<CCVector2>& sourceArray, int sourceIndex, const Matrix& matrix,
                          std::vector<CCVector2>& destinationArray, int destinationIndex, int length);
    // Handles the whole source, writing from element 0. The destination must be at least as long
    // as the source, otherwise an ArgumentError is thrown and nothing is written.
    static void Transform(const std::vector<CCVector2>& sourceArray, const Matrix& matrix,
                          std::vector<CCVector2>& destinationArray);
    static void TransformNormal(const std::vector<CCVector2>& sourceArray, const Matrix& matrix,
                                std::vector<CCVector2>& destinationArray);
    static void Transform(const std::vector<CCVector2>& sourceArray, int sourceIndex,
                          const CCQuaternion& rotation, std::vector<CCVector2>& destinationArray,
                          int destinationIndex, int length);
    static void Transform(const std::vector<CCVector2>& sourceArray, const CCQuaternion& rotation,
                          std::vector<CCVector2>& destinationArray);
    static void TransformNormal(const std::vector<CCVector2>& sourceArray, int sourceIndex,
                                const Matrix& matrix, std::vector<CCVector2>& destinationArray,
                                int destinationIndex, int length);
    /// Each component truncated toward zero.
    Point ToPoint() const;

    CCVector2 operator+(const CCVector2& other) const { return Add(*this, other); }
    CCVector2 operator-(const CCVector2& other) const { return Subtract(*this, other); }
    CCVector2 operator-() const { return Negate(*this); }
    // Multiplies component by component, so (2, 3) times (4, 5) is (8, 15). It is not a dot
    // product.
    CCVector2 operator*(const CCVector2& other) const { return Multiply(*this, other); }
    CCVector2 operator*(float factor) const { return Multiply(*this, factor); }
    // With the number on the left this cannot be a member, so it is a friend that swaps the
    // operands. Its body finds Multiply without a qualifier only because it is defined inside the
    // struct.
    friend CCVector2 operator*(float factor, const CCVector2& vector) { return Multiply(vector, factor); }
    CCVector2 operator/(const CCVector2& other) const { return Divide(*this, other); }
    CCVector2 operator/(float divisor) const { return Divide(*this, divisor); }
    // Compares exactly, with no tolerance, so values reached by different calculations may differ
    // in the last bit. A vector holding NaN is not equal even to itself.
    bool operator==(const CCVector2& other) const { return X == other.X && Y == other.Y; }
    bool operator!=(const CCVector2& other) const { return !(*this == other); }

    /// "{X:" X " Y:" Y "}".
    std::string ToString() const;

    // Axis 0 is X and any other number gives Y; there is no range check, so callers must keep to 0
    // and 1. This overload returns a reference, so the component can be written through it.
    ZQ_NATIVE float& At(int axis) { return axis == 0 ? X : Y; }
    ZQ_NATIVE float At(int axis) const { return axis == 0 ? X : Y; }
};

/// A vector of three floats.
struct ZQ_CLASS CCVector3 : CCVectorOps<CCVector3, 3> {
    float X = 0;
    float Y = 0;
    float Z = 0;

    ZQ_PROPERTY static CCVector3 Zero() { return {}; }
    ZQ_PROPERTY static CCVector3 One() { return {1, 1, 1}; }
    ZQ_PROPERTY static CCVector3 UnitX() { return {1, 0, 0}; }
    ZQ_PROPERTY static CCVector3 UnitY() { return {0, 1, 0}; }
    ZQ_PROPERTY static CCVector3 UnitZ() { return {0, 0, 1}; }
    // The named directions follow a right-handed system: X points right, Y up and Z towards the
    // viewer. Cross(Right, Up) is (0, 0, 1), which is Backward.
    ZQ_PROPERTY static CCVector3 Up() { return {0, 1, 0}; }
    ZQ_PROPERTY static CCVector3 Down() { return {0, -1, 0}; }
    ZQ_PROPERTY static CCVector3 Right() { return {1, 0, 0}; }
    ZQ_PROPERTY static CCVector3 Left() { return {-1, 0, 0}; }
    // Forward is negative Z. Code that takes positive Z as forward would face the opposite way.
    ZQ_PROPERTY static CCVector3 Forward() { return {0, 0, -1}; }
    ZQ_PROPERTY static CCVector3 Backward() { return {0, 0, 1}; }

    CCVector3() = default;
    CCVector3(float x, float y, float z) : X(x), Y(y), Z(z) {}
    explicit CCVector3(float value) : X(value), Y(value), Z(value) {}
    // Extends a flat vector with a Z of the caller's choice, keeping X and Y as they are.
    CCVector3(const CCVector2& value, float z) : X(value.X), Y(value.Y), Z(z) {}

    ZQ_VECTOR_OPS;
    // The result is perpendicular to both inputs and changes sign when they are swapped.
    static CCVector3 Cross(const CCVector3& a, const CCVector3& b);
    static void Cross(const CCVector3& a, const CCVector3& b, CCVector3& result) { result = Cross(a, b); }
    static CCVector3 Reflect(const CCVector3& vector, const CCVector3& normal);
    static void Reflect(const CCVector3& vector, const CCVector3& normal, CCVector3& result) {
        result = Reflect(vector, normal);
    }
    // Gives three components only. The matrix's fourth column plays no part, so perspective needs
    // the CCVector4 version.
    static CCVector3 Transform(const CCVector3& position, const Matrix& matrix);
    static void Transform(const CCVector3& position, const Matrix& matrix, CCVector3& result) {
        result = Transform(position, matrix);
    }
    // For directions: turned and scaled by the matrix but not moved by it, and not normalised
    // afterwards.
    static CCVector3 TransformNormal(const CCVector3& normal, const Matrix& matrix);
    static void TransformNormal(const CCVector3& normal, const Matrix& matrix, CCVector3& result) {
        result = TransformNormal(normal, matrix);
    }
    // The quaternion must have length 1 for the vector to keep its own length.
    static CCVector3 Transform(const CCVector3& value, const CCQuaternion& rotation);
    static void Transform(const CCVector3& value, const CCQuaternion& rotation, CCVector3& result) {
        result = Transform(value, rotation);
    }
    // The same contract as for two components: the caller sizes the destination, and both ranges
    // are checked before the first element is written.
    static void Transform(const std::vector<CCVector3>& sourceArray, int sourceIndex, const Matrix& matrix,
                          std::vector<CCVector3>& destinationArray, int destinationIndex, int length);
    static void Transform(const std::vector<CCVector3>& sourceArray, const Matrix& matrix,
                          std::vector<CCVector3>& destinationArray);
    static void Transform(const std::vector<CCVector3>& sourceArray, const CCQuaternion& rotation,
                          std::vector<CCVector3>& destinationArray);
    static void TransformNormal(const std::vector<CCVector3>& sourceArray, const Matrix& matrix,
                                std::vector<CCVector3>& destinationArray);
    static void Transform(const std::vector<CCVector3>& sourceArray, int sourceIndex,
                          const CCQuaternion& rotation, std::vector<CCVector3>& destinationArray,
                          int destinationIndex, int length);
    static void TransformNormal(const std::vector<CCVector3>& sourceArray, int sourceIndex,
                                const Matrix& matrix, std::vector<CCVector3>& destinationArray,
                                int destinationIndex, int length);

    CCVector3 operator+(const CCVector3& other) const { return Add(*this, other); }
    CCVector3 operator-(const CCVector3& other) const { return Subtract(*this, other); }
    CCVector3 operator-() const { return Negate(*this); }
    CCVector3 operator*(const CCVector3& other) const { return Multiply(*this, other); }
    CCVector3 operator*(float factor) const { return Multiply(*this, factor); }
    friend CCVector3 operator*(float factor, const CCVector3& vector) { return Multiply(vector, factor); }
    CCVector3 operator/(const CCVector3& other) const { return Divide(*this, other); }
    CCVector3 operator/(float divisor) const { return Divide(*this, divisor); }
    // Exact comparison again: 0 and -0 count as equal, NaN never does.
    bool operator==(const CCVector3& other) const { return X == other.X && Y == other.Y && Z == other.Z; }
    bool operator!=(const CCVector3& other) const { return !(*this == other); }

    /// "{X:" X " Y:" Y " Z:" Z "}".
    std::string ToString() const;

    // Axis 0 is X, 1 is Y and any other number is Z, without a range check.
    ZQ_NATIVE float& At(int axis) { return axis == 0 ? X : axis == 1 ? Y : Z; }
    ZQ_NATIVE float At(int axis) const { return axis == 0 ? X : axis == 1 ? Y : Z; }
};

/// A vector of four floats.
struct ZQ_CLASS CCVector4 : CCVectorOps<CCVector4, 4> {
    float X = 0;
    float Y = 0;
    float Z = 0;
    // Defaults to 0 like the rest, so a default vector behaves as a direction under Transform. A
    // position needs W set to 1.
    float W = 0;

    ZQ_PROPERTY static CCVector4 Zero() { return {}; }
    // W is 1 here as well, so this is also the point (1, 1, 1) in homogeneous form.
    ZQ_PROPERTY static CCVector4 One() { return {1, 1, 1, 1}; }
    ZQ_PROPERTY static CCVector4 UnitX() { return {1, 0, 0, 0}; }
    ZQ_PROPERTY static CCVector4 UnitY() { return {0, 1, 0, 0}; }
    ZQ_PROPERTY static CCVector4 UnitZ() { return {0, 0, 1, 0}; }
    ZQ_PROPERTY static CCVector4 UnitW() { return {0, 0, 0, 1}; }

    CCVector4() = default;
    CCVector4(float x, float y, float z, float w) : X(x), Y(y), Z(z), W(w) {}
    // Fills W too: a value of 2 gives (2, 2, 2, 2), not a point with W 1.
    explicit CCVector4(float value) : X(value), Y(value), Z(value), W(value) {}
    CCVector4(const CCVector2& value, float z, float w) : X(value.X), Y(value.Y), Z(z), W(w) {}
    // The caller picks the meaning through W: 1 for a position that translation should move, 0 for
    // a direction that it should leave alone.
    CCVector4(const CCVector3& value, float w) : X(value.X), Y(value.Y), Z(value.Z), W(w) {}

    ZQ_VECTOR_OPS;
    /// Z is taken as 0 and W as 1 where the source has none.
    static CCVector4 Transform(const CCVector2& position, const Matrix& matrix);
    static void Transform(const CCVector2& position, const Matrix& matrix, CCVector4& result) {
        result = Transform(position, matrix);
    }
    static CCVector4 Transform(const CCVector3& position, const Matrix& matrix);
    static void Transform(const CCVector3& position, const Matrix& matrix, CCVector4& result) {
        result = Transform(position, matrix);
    }
    // Multiplies by the full matrix and returns W undivided. To get back to three dimensions after
    // a projection, the caller divides X, Y and Z by it.
    static CCVector4 Transform(const CCVector4& vector, const Matrix& matrix);
    static void Transform(const CCVector4& vector, const Matrix& matrix, CCVector4& result) {
        result = Transform(vector, matrix);
    }
    /// Without the translation row: W, which only that row would weigh, takes no part.
    static CCVector4 TransformNormal(const CCVector4& normal, const Matrix& matrix);
    static void TransformNormal(const CCVector4& normal, const Matrix& matrix, CCVector4& result) {
        result = TransformNormal(normal, matrix);
    }
    /// Not implemented for four components: throws.
    static CCVector4 Transform(const CCVector4& value, const CCQuaternion& rotation);
    static void Transform(const CCVector4& value, const CCQuaternion& rotation, CCVector4& result) {
        result = Transform(value, rotation);
    }
    static void Transform(const std::vector<CCVector4>& sourceArray, const Matrix& matrix,
                          std::vector<CCVector4>& destinationArray);
    static void Transform(const std::vector<CCVector4>& sourceArray, int sourceIndex, const Matrix& matrix,
                          std::vector<CCVector4>& destinationArray, int destinationIndex, int length);
    static void TransformNormal(const std::vector<CCVector4>& sourceArray, const Matrix& matrix,
                                std::vector<CCVector4>& destinationArray);
    static void TransformNormal(const std::vector<CCVector4>& sourceArray, int sourceIndex,
                                const Matrix& matrix, std::vector<CCVector4>& destinationArray,
                                int destinationIndex, int length);
    /// Not implemented for four components: throws.
    static void Transform(const std::vector<CCVector4>& sourceArray, int sourceIndex,
                          const CCQuaternion& rotation, std::vector<CCVector4>& destinationArray,
                          int destinationIndex, int length);
    static void Transform(const std::vector<CCVector4>& sourceArray, const CCQuaternion& rotation,
                          std::vector<CCVector4>& destinationArray);

    CCVector4 operator+(const CCVector4& other) const { return Add(*this, other); }
    CCVector4 operator-(const CCVector4& other) const { return Subtract(*this, other); }
    CCVector4 operator-() const { return Negate(*this); }
    CCVector4 operator*(const CCVector4& other) const { return Multiply(*this, other); }
    CCVector4 operator*(float factor) const { return Multiply(*this, factor); }
    friend CCVector4 operator*(float factor, const CCVector4& vector) { return Multiply(vector, factor); }
    CCVector4 operator/(const CCVector4& other) const { return Divide(*this, other); }
    CCVector4 operator/(float divisor) const { return Divide(*this, divisor); }
    bool operator==(const CCVector4& other) const {
        // W is compared like the others, so (1, 2, 3, 1) and (2, 4, 6, 2) differ even though they
        // stand for the same point in homogeneous form.
        return X == other.X && Y == other.Y && Z == other.Z && W == other.W;
    }
    bool operator!=(const CCVector4& other) const { return !(*this == other); }

    /// "{X:" X " Y:" Y " Z:" Z " W:" W "}".
    std::string ToString() const;

    // Axis 0, 1 and 2 give X, Y and Z; any other number gives W, without a range check.
    ZQ_NATIVE float& At(int axis) { return axis == 0 ? X : axis == 1 ? Y : axis == 2 ? Z : W; }
    ZQ_NATIVE float At(int axis) const { return axis == 0 ? X : axis == 1 ? Y : axis == 2 ? Z : W; }
};

} // namespace ZqAction

// Integer points and rectangles convert to and from the vectors.
#include "actions/vectors/cc_point_rectangle.h"
