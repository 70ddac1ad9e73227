/*
 * Declares a 4×4 float matrix with public cells, its arithmetic, and factories for transforms,
 * views and projections. Many operations come in two forms: one returns a new matrix, the other
 * assigns that same value to a result reference, so result may also be one of the operands. The
 * operators call the same static functions. The first three rows double as the right, up and
 * backward axes, which the accessors read and write in place.
 */
#pragma once

#include "actions/vectors/cc_quaternion.h"

#include <optional>

namespace ZqAction {

// This header uses Plane only by reference, so the declaration is enough; the source file includes
// the full type.
struct Plane;

/// A 4×4 matrix for row vectors: a point is transformed as v·M, the translation sits in M41..M43, and a
/// product applies its left operand first.
struct ZQ_CLASS Matrix {
    // The fields must stay adjacent and in this order, because the source file indexes them as an
    // array from M11. The defaults make a new matrix all zeros, not the identity, and the
    // projection factories count on that for the cells they do not set.
    float M11 = 0, M12 = 0, M13 = 0, M14 = 0;
    float M21 = 0, M22 = 0, M23 = 0, M24 = 0;
    float M31 = 0, M32 = 0, M33 = 0, M34 = 0;
    float M41 = 0, M42 = 0, M43 = 0, M44 = 0;

    ZQ_PROPERTY static Matrix Identity();

    Matrix() = default;
    // The translation goes into the thirteenth to fifteenth arguments.
    Matrix(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24, float m31,
           float m32, float m33, float m34, float m41, float m42, float m43, float m44);
    // Each vector fills one row, with its W in the fourth column.
    Matrix(const CCVector4& row1, const CCVector4& row2, const CCVector4& row3, const CCVector4& row4);

    /// Row by row; throws `RangeError` outside 0..15, or for a row or column outside 0..3.
    float Get(int index) const;
    // The flat index is row * 4 + column, so Set(12, v) writes M41.
    void Set(int index, float value);
    float Get(int row, int column) const;
    // Counts from 0, unlike the field names: Set(3, 0, v) writes M41.
    void Set(int row, int column, float value);

    // Of each pair of opposite axes only one is stored; the other is negated both on reading and
    // on writing, so setting Down to (0, -1, 0) stores an up of (0, 1, 0). Nothing is normalised,
    // so a scale in the matrix shows in the length of the axis.
    ZQ_PROPERTY CCVector3 Up() const { return {M21, M22, M23}; }
    ZQ_PROPERTY void SetUp(const CCVector3& value) { SetRow(1, value); }
    ZQ_PROPERTY CCVector3 Down() const { return -Up(); }
    ZQ_PROPERTY void SetDown(const CCVector3& value) { SetRow(1, -value); }
    ZQ_PROPERTY CCVector3 Right() const { return {M11, M12, M13}; }
    ZQ_PROPERTY void SetRight(const CCVector3& value) { SetRow(0, value); }
    ZQ_PROPERTY CCVector3 Left() const { return -Right(); }
    ZQ_PROPERTY void SetLeft(const CCVector3& value) { SetRow(0, -value); }
    // The third row holds backward, so Forward is the negated one of this pair; for the identity
    // it points along negative z.
    ZQ_PROPERTY CCVector3 Forward() const { return -Backward(); }
    ZQ_PROPERTY void SetForward(const CCVector3& value) { SetRow(2, -value); }
    ZQ_PROPERTY CCVector3 Backward() const { return {M31, M32, M33}; }
    ZQ_PROPERTY void SetBackward(const CCVector3& value) { SetRow(2, value); }
    ZQ_PROPERTY CCVector3 Translation() const { return {M41, M42, M43}; }
    // Writes M41 to M43 and leaves M44 as it is.
    ZQ_PROPERTY void SetTranslation(const CCVector3& value) { SetRow(3, value); }
    // The diagonal is the scale only while there is no rotation: a quarter turn about z has about
    // 0 in M11 and M22 although it scales nothing. Decompose measures the rows instead.
    ZQ_PROPERTY CCVector3 Scale() const { return {M11, M22, M33}; }
    ZQ_PROPERTY void SetScale(const CCVector3& value);
    // Passes the matrix on with any scale still in it, whereas Decompose divides the scale out
    // first.
    ZQ_PROPERTY CCQuaternion Rotation() const { return CCQuaternion::CreateFromRotationMatrix(*this); }

    static Matrix Add(const Matrix& a, const Matrix& b);
    static void Add(const Matrix& a, const Matrix& b, Matrix& result) { result = Add(a, b); }
    static Matrix Subtract(const Matrix& a, const Matrix& b);
    static void Subtract(const Matrix& a, const Matrix& b, Matrix& result) { result = Subtract(a, b); }
    static Matrix Negate(const Matrix& value);
    static void Negate(const Matrix& value, Matrix& result) { result = Negate(value); }
    // The order matters: a takes effect on a point before b, so a full transform is written world
    // * view * projection.
    static Matrix Multiply(const Matrix& a, const Matrix& b);
    static void Multiply(const Matrix& a, const Matrix& b, Matrix& result) { result = Multiply(a, b); }
    static Matrix Multiply(const Matrix& a, float factor);
    static void Multiply(const Matrix& a, float factor, Matrix& result) { result = Multiply(a, factor); }
    // Works cell by cell and so does not undo Multiply; for that, multiply by Invert(b).
    static Matrix Divide(const Matrix& a, const Matrix& b);
    static void Divide(const Matrix& a, const Matrix& b, Matrix& result) { result = Divide(a, b); }
    static Matrix Divide(const Matrix& a, float divisor);
    static void Divide(const Matrix& a, float divisor, Matrix& result) { result = Divide(a, divisor); }
    // An amount of 0 gives a and 1 gives b, up to rounding; values outside 0..1 extrapolate.
    static Matrix Lerp(const Matrix& a, const Matrix& b, float amount);
    static void Lerp(const Matrix& a, const Matrix& b, float amount, Matrix& result) {
        result = Lerp(a, b, amount);
    }
    static Matrix Transpose(const Matrix& value);
    static void Transpose(const Matrix& value, Matrix& result) { result = Transpose(value); }
    // Needs a determinant other than 0; no exception or flag reports a matrix that cannot be
    // inverted.
    static Matrix Invert(const Matrix& value);
    static void Invert(const Matrix& value, Matrix& result) { result = Invert(value); }
    // A result of 0 means there is no inverse. For an ordinary transform, a negative one means
    // that it mirrors space.
    float Determinant() const;
    // The values come row by row, M11 to M14 first, as a copy that the caller owns.
    static std::vector<float> ToFloatArray(const Matrix& matrix);
    /// False, with the identity rotation, when a scale is 0.
    bool Decompose(CCVector3& scale, CCQuaternion& rotation, CCVector3& translation) const;

    static Matrix CreateTranslation(float x, float y, float z);
    static void CreateTranslation(float x, float y, float z, Matrix& result) {
        result = CreateTranslation(x, y, z);
    }
    static Matrix CreateTranslation(const CCVector3& position);
    static void CreateTranslation(const CCVector3& position, Matrix& result) {
        result = CreateTranslation(position);
    }
    // Scales x, y and z alike and leaves w at 1.
    static Matrix CreateScale(float scale);
    static void CreateScale(float scale, Matrix& result) { result = CreateScale(scale); }
    static Matrix CreateScale(float x, float y, float z);
    static void CreateScale(float x, float y, float z, Matrix& result) { result = CreateScale(x, y, z); }
    static Matrix CreateScale(const CCVector3& scales);
    static void CreateScale(const CCVector3& scales, Matrix& result) { result = CreateScale(scales); }
    // For all three axes, the rotation leaves its own axis and the translation untouched, so an
    // object turns about the origin; to turn it about another point, move that point to the origin
    // first and back afterwards.
    static Matrix CreateRotationX(float radians);
    static void CreateRotationX(float radians, Matrix& result) { result = CreateRotationX(radians); }
    static Matrix CreateRotationY(float radians);
    static void CreateRotationY(float radians, Matrix& result) { result = CreateRotationY(radians); }
    static Matrix CreateRotationZ(float radians);
    static void CreateRotationZ(float radians, Matrix& result) { result = CreateRotationZ(radians); }
    static Matrix CreateFromAxisAngle(const CCVector3& axis, float angle);
    static void CreateFromAxisAngle(const CCVector3& axis, float angle, Matrix& result) {
        result = CreateFromAxisAngle(axis, angle);
    }
    static Matrix CreateFromQuaternion(const CCQuaternion& quaternion);
    static void CreateFromQuaternion(const CCQuaternion& quaternion, Matrix& result) {
        result = CreateFromQuaternion(quaternion);
    }
    static Matrix CreateFromYawPitchRoll(float yaw, float pitch, float roll);
    static void CreateFromYawPitchRoll(float yaw, float pitch, float roll, Matrix& result) {
        result = CreateFromYawPitchRoll(yaw, pitch, roll);
    }
    // Places an object in the world: afterwards Translation() gives position and Forward() gives
    // the normalised forward vector.
    static Matrix CreateWorld(const CCVector3& position, const CCVector3& forward, const CCVector3& up);
    static void CreateWorld(const CCVector3& position, const CCVector3& forward, const CCVector3& up,
                            Matrix& result) {
        result = CreateWorld(position, forward, up);
    }
    // The camera's forward vector counts only when camera and object are less than 0.01 apart;
    // without one, CCVector3::Forward() is used there.
    static Matrix CreateBillboard(const CCVector3& objectPosition, const CCVector3& cameraPosition,
                                  const CCVector3& cameraUpVector,
                                  const std::optional<CCVector3>& cameraForwardVector);
    static void CreateBillboard(const CCVector3& objectPosition, const CCVector3& cameraPosition,
                                const CCVector3& cameraUpVector,
                                const std::optional<CCVector3>& cameraForwardVector, Matrix& result) {
        result = CreateBillboard(objectPosition, cameraPosition, cameraUpVector, cameraForwardVector);
    }
    // The object's forward vector is looked at only when the view runs almost along rotateAxis,
    // and has no effect otherwise.
    static Matrix CreateConstrainedBillboard(const CCVector3& objectPosition, const CCVector3& cameraPosition,
                                             const CCVector3& rotateAxis,
                                             const std::optional<CCVector3>& cameraForwardVector,
                                             const std::optional<CCVector3>& objectForwardVector);
    static void CreateConstrainedBillboard(const CCVector3& objectPosition, const CCVector3& cameraPosition,
                                           const CCVector3& rotateAxis,
                                           const std::optional<CCVector3>& cameraForwardVector,
                                           const std::optional<CCVector3>& objectForwardVector,
                                           Matrix& result) {
        result = CreateConstrainedBillboard(objectPosition, cameraPosition, rotateAxis, cameraForwardVector,
                                            objectForwardVector);
    }
    // The length and sign of the light direction do not matter once w is divided out: doubling it
    // doubles every cell, M44 included.
    static Matrix CreateShadow(const CCVector3& lightDirection, const Plane& plane);
    static void CreateShadow(const CCVector3& lightDirection, const Plane& plane, Matrix& result);
    // The plane need not be normalised beforehand. Applying the result twice brings a point back,
    // up to rounding, and applying it once reverses the winding of triangles.
    static Matrix CreateReflection(const Plane& value);
    static void CreateReflection(const Plane& value, Matrix& result);
    // The result takes world positions to camera space. The up vector need not be perpendicular to
    // the line of sight, but must not run along it.
    static Matrix CreateLookAt(const CCVector3& cameraPosition, const CCVector3& cameraTarget,
                               const CCVector3& cameraUpVector);
    static void CreateLookAt(const CCVector3& cameraPosition, const CCVector3& cameraTarget,
                             const CCVector3& cameraUpVector, Matrix& result) {
        result = CreateLookAt(cameraPosition, cameraTarget, cameraUpVector);
    }
    /// Throws `ArgumentError` for a field of view outside (0, π) or distances that are not ordered and
    /// positive.
    static Matrix CreatePerspectiveFieldOfView(float fieldOfView, float aspectRatio, float nearPlaneDistance,
                                               float farPlaneDistance);
    static void CreatePerspectiveFieldOfView(float fieldOfView, float aspectRatio, float nearPlaneDistance,
                                             float farPlaneDistance, Matrix& result) {
        result = CreatePerspectiveFieldOfView(fieldOfView, aspectRatio, nearPlaneDistance, farPlaneDistance);
    }
    // Centred on the view axis, so x from -width / 2 to width / 2 maps to -1..1. Unlike the
    // perspective factories, it does not check the distances.
    static Matrix CreateOrthographic(float width, float height, float zNearPlane, float zFarPlane);
    static void CreateOrthographic(float width, float height, float zNearPlane, float zFarPlane,
                                   Matrix& result) {
        result = CreateOrthographic(width, height, zNearPlane, zFarPlane);
    }
    // Makes the same distance checks as the field-of-view form, but does not check width or
    // height, which must not be 0.
    static Matrix CreatePerspective(float width, float height, float nearPlaneDistance,
                                    float farPlaneDistance);
    static void CreatePerspective(float width, float height, float nearPlaneDistance, float farPlaneDistance,
                                  Matrix& result) {
        result = CreatePerspective(width, height, nearPlaneDistance, farPlaneDistance);
    }
    // The four edges are measured at the near plane, and opposite edges must differ because their
    // difference is a divisor. Edges that mirror each other about 0 give the same result as
    // CreatePerspective.
    static Matrix CreatePerspectiveOffCenter(float left, float right, float bottom, float top,
                                             float nearPlaneDistance, float farPlaneDistance);
    static void CreatePerspectiveOffCenter(float left, float right, float bottom, float top,
                                           float nearPlaneDistance, float farPlaneDistance, Matrix& result) {
        result = CreatePerspectiveOffCenter(left, right, bottom, top, nearPlaneDistance, farPlaneDistance);
    }
    static Matrix CreatePerspectiveOffCenter(const Rectangle& viewingVolume, float nearPlaneDistance,
                                             float farPlaneDistance);
    static void CreatePerspectiveOffCenter(const Rectangle& viewingVolume, float nearPlaneDistance,
                                           float farPlaneDistance, Matrix& result) {
        result = CreatePerspectiveOffCenter(viewingVolume, nearPlaneDistance, farPlaneDistance);
    }
    static Matrix CreateOrthographicOffCenter(float left, float right, float bottom, float top,
                                              float zNearPlane, float zFarPlane);
    static void CreateOrthographicOffCenter(float left, float right, float bottom, float top,
                                            float zNearPlane, float zFarPlane, Matrix& result) {
        result = CreateOrthographicOffCenter(left, right, bottom, top, zNearPlane, zFarPlane);
    }
    // The corner (X, Y) of the rectangle maps to (-1, 1), which suits coordinates that start at
    // the top left with y growing downwards.
    static Matrix CreateOrthographicOffCenter(const Rectangle& viewingVolume, float zNearPlane,
                                              float zFarPlane);
    static void CreateOrthographicOffCenter(const Rectangle& viewingVolume, float zNearPlane, float zFarPlane,
                                            Matrix& result) {
        result = CreateOrthographicOffCenter(viewingVolume, zNearPlane, zFarPlane);
    }

    Matrix operator+(const Matrix& other) const { return Add(*this, other); }
    Matrix operator-(const Matrix& other) const { return Subtract(*this, other); }
    Matrix operator-() const { return Negate(*this); }
    Matrix operator*(const Matrix& other) const { return Multiply(*this, other); }
    Matrix operator*(float factor) const { return Multiply(*this, factor); }
    Matrix operator/(const Matrix& other) const { return Divide(*this, other); }
    Matrix operator/(float divisor) const { return Divide(*this, divisor); }
    bool operator==(const Matrix& other) const;
    // As the exact opposite of ==, it is true for a matrix with a NaN cell compared with itself.
    bool operator!=(const Matrix& other) const { return !(*this == other); }
    bool Equals(const Matrix& other) const { return *this == other; }
    /// False for nothing or a value of another type.
    bool Equals(const Engine::Value& other) const {
        // The type is tested first, so As is reached only for a value that holds a Matrix.
        return other.Is<Matrix>() && other.As<Matrix>() == *this;
    }
    // Equal matrices have equal hashes, as hashed containers need. The fields can be changed
    // freely, so a matrix must not be altered while it serves as a key.
    int GetHashCode() const;

    // Writes the rows in braces with each cell labelled, starting {M11: and separated by spaces.
    std::string ToString() const;
    /// "Identity", or the rows in brackets.
    ZQ_PROPERTY std::string DebugDisplayString() const;

private:
    // Serves the axis and translation setters. Rows count from 0, so up is row 1 although its
    // fields are M21 to M23.
    void SetRow(int row, const CCVector3& value);
    // The function gets the cell of a first and that of b second, which matters for subtraction
    // and division.
    static Matrix Each(const Matrix& a, const Matrix& b, float (*combine)(float, float));
};

} // namespace ZqAction
