/*
 * Works out reflections, cross products and transforms by matrix or quaternion for vectors of two,
 * three and four floats, and turns vectors into text or integer points. The single-vector
 * functions hold the arithmetic; array overloads that work on a matrix check their bounds and then
 * pass a lambda around that arithmetic to a shared loop. Vectors are treated as rows standing to
 * the left of the matrix, so the fourth matrix row carries the translation. Nothing is kept
 * between calls: results go to the return value or into a destination that the caller has already
 * sized.
 */
#include "actions/vectors/cc_vectors.h"

#include "actions/vectors/cc_matrix.h"
#include "runtime/numbers.h"

namespace ZqAction {
namespace {

// Runs forward, storing one result before reading the next element. Source and destination may be
// the same vector at the same index, but if the destination starts further on inside the source
// range, later reads see results already written. Indices are not checked here, so callers must do
// that first; a length of zero or less does nothing. With sourceIndex 2, destinationIndex 5 and
// length 3, elements 2 to 4 go to 5 to 7.
template <class V, class Transformer>
void TransformAll(const std::vector<V>& source, int sourceIndex, std::vector<V>& destination,
                  int destinationIndex, int length, Transformer transform) {
    for (int i = 0; i < length; ++i) {
        destination[static_cast<std::size_t>(destinationIndex + i)] =
            transform(source[static_cast<std::size_t>(sourceIndex + i)]);
    }
}

template <class V, class Transformer>
void TransformWhole(const std::vector<V>& source, std::vector<V>& destination, Transformer transform) {
    // Tested before the first write, so a destination that is too short is left unchanged. A
    // longer one is accepted: with 3 source elements and 5 in the destination, elements 3 and 4
    // keep their old values.
    if (destination.size() < source.size()) {
        throw Engine::ArgumentError("Destination array length is lesser than source array length");
    }
    TransformAll(source, 0, destination, 0, static_cast<int>(source.size()), transform);
}

/// t = 2·(q.xyz × v); v + w·t + q.xyz × t.
CCVector3 Rotate(const CCVector3& v, const CCQuaternion& q) {
    // The quaternion must have length 1, or the result is no pure rotation. For a quarter turn
    // about Z, q is (0, 0, s, s) with s the square root of one half; v = (1, 0, 0) then gives t =
    // (0, 2s, 0).
    const CCVector3 t(2 * (q.Y * v.Z - q.Z * v.Y), 2 * (q.Z * v.X - q.X * v.Z), 2 * (q.X * v.Y - q.Y * v.X));
    // Continuing that turn, t times W is (0, 1, 0) and the cross product is (-1, 0, 0), so the sum
    // is (0, 1, 0): X has turned onto Y.
    return v + t * q.W + CCVector3::Cross({q.X, q.Y, q.Z}, t);
}

} // namespace

// Takes away twice the part of the vector that lies along the normal, which must have length 1 for
// a true mirror image. For (1, -1) and normal (0, 1) the dot product is -1, so (0, -2) is
// subtracted and (1, 1) comes back.
CCVector2 CCVector2::Reflect(const CCVector2& vector, const CCVector2& normal) {
    return vector - normal * (2 * Dot(vector, normal));
}

// Treats the vector as a point with Z 0 and W 1, so row 3 drops out and row 4 is added in full.
// With M11 = 2, M22 = 3, M41 = 10, M42 = 20 and the other terms 0, (1, 2) becomes (12, 26).
CCVector2 CCVector2::Transform(const CCVector2& p, const Matrix& m) {
    return {p.X * m.M11 + p.Y * m.M21 + m.M41, p.X * m.M12 + p.Y * m.M22 + m.M42};
}

// Leaves out M41 and M42, because a direction has no position to move. The result is not brought
// back to length 1, so a scaling matrix changes its length.
CCVector2 CCVector2::TransformNormal(const CCVector2& n, const Matrix& m) {
    return {n.X * m.M11 + n.Y * m.M21, n.X * m.M12 + n.Y * m.M22};
}

// Uses the upper left two by two terms of the quaternion's rotation matrix, taking Z as 0 and
// dropping the Z that results. A turn about Z keeps the length, but a quarter turn about X takes
// (0, 1) to (0, 0), since the vector then points along Z.
CCVector2 CCVector2::Transform(const CCVector2& v, const CCQuaternion& q) {
    return {v.X * (1 - 2 * q.Y * q.Y - 2 * q.Z * q.Z) + v.Y * (2 * q.X * q.Y - 2 * q.Z * q.W),
            v.X * (2 * q.X * q.Y + 2 * q.Z * q.W) + v.Y * (1 - 2 * q.X * q.X - 2 * q.Z * q.Z)};
}

void CCVector2::Transform(const std::vector<CCVector2>& sourceArray, int sourceIndex, const Matrix& matrix,
                          std::vector<CCVector2>& destinationArray, int destinationIndex, int length) {
    // Must come before TransformAll, which indexes both vectors without a check of its own. The
    // range overloads below keep the same order.
    CheckArrays(sourceArray, sourceIndex, destinationArray, destinationIndex, length);
    // Capturing by reference is enough because TransformAll calls the lambda only while this
    // function is running. The matrix argument is what selects the single-vector overload inside
    // it.
    TransformAll(sourceArray, sourceIndex, destinationArray, destinationIndex, length,
                 [&](const CCVector2& v) { return Transform(v, matrix); });
}

void CCVector2::Transform(const std::vector<CCVector2>& sourceArray, const Matrix& matrix,
                          std::vector<CCVector2>& destinationArray) {
    TransformWhole(sourceArray, destinationArray, [&](const CCVector2& v) { return Transform(v, matrix); });
}

void CCVector2::TransformNormal(const std::vector<CCVector2>& sourceArray, const Matrix& matrix,
                                std::vector<CCVector2>& destinationArray) {
    TransformWhole(sourceArray, destinationArray,
                   [&](const CCVector2& v) { return TransformNormal(v, matrix); });
}

void CCVector2::Transform(const std::vector<CCVector2>& sourceArray, int sourceIndex,
                          const CCQuaternion& rotation, std::vector<CCVector2>& destinationArray,
                          int destinationIndex, int length) {
    CheckArrays(sourceArray, sourceIndex, destinationArray, destinationIndex, length);
    TransformAll(sourceArray, sourceIndex, destinationArray, destinationIndex, length,
                 [&](const CCVector2& v) { return Transform(v, rotation); });
}

void CCVector2::Transform(const std::vector<CCVector2>& sourceArray, const CCQuaternion& rotation,
                          std::vector<CCVector2>& destinationArray) {
    TransformWhole(sourceArray, destinationArray, [&](const CCVector2& v) { return Transform(v, rotation); });
}

void CCVector2::TransformNormal(const std::vector<CCVector2>& sourceArray, int sourceIndex,
                                const Matrix& matrix, std::vector<CCVector2>& destinationArray,
                                int destinationIndex, int length) {
    CheckArrays(sourceArray, sourceIndex, destinationArray, destinationIndex, length);
    TransformAll(sourceArray, sourceIndex, destinationArray, destinationIndex, length,
                 [&](const CCVector2& v) { return TransformNormal(v, matrix); });
}

// Each axis is cut separately, so (-1.7, 2.9) becomes (-1, 2) rather than being rounded to (-2,
// 3).
Point CCVector2::ToPoint() const {
    return {Engine::TruncateTo<int>(X), Engine::TruncateTo<int>(Y)};
}

std::string CCVector2::ToString() const {
    // Doubled braces in the format stand for literal ones, while {0} and {1} are the places for
    // the values.
    return Engine::Format("{{X:{0} Y:{1}}}", X, Y);
}

// The order of the arguments matters, as swapping them flips the sign. (1, 0, 0) with (0, 1, 0)
// gives (0, 0, 1); parallel vectors give zero.
CCVector3 CCVector3::Cross(const CCVector3& a, const CCVector3& b) {
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

// The normal must have length 1 here too. For (1, -2, 3) and (0, 1, 0) the factor is 2 times -2,
// so (0, -4, 0) is subtracted and only Y changes sign, giving (1, 2, 3).
CCVector3 CCVector3::Reflect(const CCVector3& vector, const CCVector3& normal) {
    return vector - normal * (2 * Dot(vector, normal));
}

// Takes W as 1 and never reads the fourth matrix column, so there is no division by a resulting W.
// For a projection matrix use the CCVector4 overloads, which keep that W.
CCVector3 CCVector3::Transform(const CCVector3& p, const Matrix& m) {
    return {p.X * m.M11 + p.Y * m.M21 + p.Z * m.M31 + m.M41, p.X * m.M12 + p.Y * m.M22 + p.Z * m.M32 + m.M42,
            p.X * m.M13 + p.Y * m.M23 + p.Z * m.M33 + m.M43};
}

// Row 4 is left out, so translation has no effect. Under uneven scaling a surface normal stays
// perpendicular only if the caller passes the inverse transpose of the matrix.
CCVector3 CCVector3::TransformNormal(const CCVector3& n, const Matrix& m) {
    return {n.X * m.M11 + n.Y * m.M21 + n.Z * m.M31, n.X * m.M12 + n.Y * m.M22 + n.Z * m.M32,
            n.X * m.M13 + n.Y * m.M23 + n.Z * m.M33};
}

CCVector3 CCVector3::Transform(const CCVector3& value, const CCQuaternion& rotation) {
    return Rotate(value, rotation);
}

void CCVector3::Transform(const std::vector<CCVector3>& sourceArray, int sourceIndex, const Matrix& matrix,
                          std::vector<CCVector3>& destinationArray, int destinationIndex, int length) {
    CheckArrays(sourceArray, sourceIndex, destinationArray, destinationIndex, length);
    TransformAll(sourceArray, sourceIndex, destinationArray, destinationIndex, length,
                 [&](const CCVector3& v) { return Transform(v, matrix); });
}

void CCVector3::Transform(const std::vector<CCVector3>& sourceArray, const Matrix& matrix,
                          std::vector<CCVector3>& destinationArray) {
    TransformWhole(sourceArray, destinationArray, [&](const CCVector3& v) { return Transform(v, matrix); });
}

void CCVector3::Transform(const std::vector<CCVector3>& sourceArray, const CCQuaternion& rotation,
                          std::vector<CCVector3>& destinationArray) {
    // Calls Rotate directly, the same helper that the single-vector overload uses, so both give
    // the same numbers.
    TransformWhole(sourceArray, destinationArray, [&](const CCVector3& v) { return Rotate(v, rotation); });
}

void CCVector3::TransformNormal(const std::vector<CCVector3>& sourceArray, const Matrix& matrix,
                                std::vector<CCVector3>& destinationArray) {
    TransformWhole(sourceArray, destinationArray,
                   [&](const CCVector3& v) { return TransformNormal(v, matrix); });
}

void CCVector3::Transform(const std::vector<CCVector3>& sourceArray, int sourceIndex,
                          const CCQuaternion& rotation, std::vector<CCVector3>& destinationArray,
                          int destinationIndex, int length) {
    CheckArrays(sourceArray, sourceIndex, destinationArray, destinationIndex, length);
    TransformAll(sourceArray, sourceIndex, destinationArray, destinationIndex, length,
                 [&](const CCVector3& v) { return Rotate(v, rotation); });
}

void CCVector3::TransformNormal(const std::vector<CCVector3>& sourceArray, int sourceIndex,
                                const Matrix& matrix, std::vector<CCVector3>& destinationArray,
                                int destinationIndex, int length) {
    CheckArrays(sourceArray, sourceIndex, destinationArray, destinationIndex, length);
    TransformAll(sourceArray, sourceIndex, destinationArray, destinationIndex, length,
                 [&](const CCVector3& v) { return TransformNormal(v, matrix); });
}

std::string CCVector3::ToString() const {
    return Engine::Format("{{X:{0} Y:{1} Z:{2}}}", X, Y, Z);
}

CCVector4 CCVector4::Transform(const CCVector2& position, const Matrix& matrix) {
    // W of 1 weighs the translation row in full; with 0 the position would be turned and scaled
    // but never moved.
    return Transform(CCVector4(position, 0, 1), matrix);
}

CCVector4 CCVector4::Transform(const CCVector3& position, const Matrix& matrix) {
    return Transform(CCVector4(position, 1), matrix);
}

// The full product with four rows and four columns. W scales the translation row, so (x, y, z, 0)
// ignores it and (x, y, z, 1) adds it once. The resulting W is returned as it is, and any division
// by it is left to the caller.
CCVector4 CCVector4::Transform(const CCVector4& v, const Matrix& m) {
    return {v.X * m.M11 + v.Y * m.M21 + v.Z * m.M31 + v.W * m.M41,
            v.X * m.M12 + v.Y * m.M22 + v.Z * m.M32 + v.W * m.M42,
            v.X * m.M13 + v.Y * m.M23 + v.Z * m.M33 + v.W * m.M43,
            v.X * m.M14 + v.Y * m.M24 + v.Z * m.M34 + v.W * m.M44};
}

// The resulting W comes from M14, M24 and M34, not from the input's W. With those three terms at
// 0, as in a matrix that only turns, scales and moves, it is 0.
CCVector4 CCVector4::TransformNormal(const CCVector4& n, const Matrix& m) {
    return {n.X * m.M11 + n.Y * m.M21 + n.Z * m.M31, n.X * m.M12 + n.Y * m.M22 + n.Z * m.M32,
            n.X * m.M13 + n.Y * m.M23 + n.Z * m.M33, n.X * m.M14 + n.Y * m.M24 + n.Z * m.M34};
}

CCVector4 CCVector4::Transform(const CCVector4& /*value*/, const CCQuaternion& /*rotation*/) {
    throw Engine::InvalidOperationError("The method or operation is not implemented.");
}

void CCVector4::Transform(const std::vector<CCVector4>& sourceArray, const Matrix& matrix,
                          std::vector<CCVector4>& destinationArray) {
    // The size check sits inside TransformWhole, so the whole-array overloads need no CheckArrays
    // call.
    TransformWhole(sourceArray, destinationArray, [&](const CCVector4& v) { return Transform(v, matrix); });
}

void CCVector4::Transform(const std::vector<CCVector4>& sourceArray, int sourceIndex, const Matrix& matrix,
                          std::vector<CCVector4>& destinationArray, int destinationIndex, int length) {
    CheckArrays(sourceArray, sourceIndex, destinationArray, destinationIndex, length);
    TransformAll(sourceArray, sourceIndex, destinationArray, destinationIndex, length,
                 [&](const CCVector4& v) { return Transform(v, matrix); });
}

void CCVector4::TransformNormal(const std::vector<CCVector4>& sourceArray, const Matrix& matrix,
                                std::vector<CCVector4>& destinationArray) {
    TransformWhole(sourceArray, destinationArray,
                   [&](const CCVector4& v) { return TransformNormal(v, matrix); });
}

void CCVector4::TransformNormal(const std::vector<CCVector4>& sourceArray, int sourceIndex,
                                const Matrix& matrix, std::vector<CCVector4>& destinationArray,
                                int destinationIndex, int length) {
    CheckArrays(sourceArray, sourceIndex, destinationArray, destinationIndex, length);
    TransformAll(sourceArray, sourceIndex, destinationArray, destinationIndex, length,
                 [&](const CCVector4& v) { return TransformNormal(v, matrix); });
}

void CCVector4::Transform(const std::vector<CCVector4>& /*sourceArray*/, int /*sourceIndex*/,
                          const CCQuaternion& /*rotation*/, std::vector<CCVector4>& /*destinationArray*/,
                          int /*destinationIndex*/, int /*length*/) {
    throw Engine::InvalidOperationError("The method or operation is not implemented.");
}

void CCVector4::Transform(const std::vector<CCVector4>& /*sourceArray*/, const CCQuaternion& /*rotation*/,
                          std::vector<CCVector4>& /*destinationArray*/) {
    throw Engine::InvalidOperationError("The method or operation is not implemented.");
}

std::string CCVector4::ToString() const {
    return Engine::Format("{{X:{0} Y:{1} Z:{2} W:{3}}}", X, Y, Z, W);
}

} // namespace ZqAction
