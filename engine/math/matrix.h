#pragma once

#include "math/quaternion.h"

#include <array>

namespace Engine {

/// A 4x4 matrix that multiplies column vectors. It starts as the identity.
struct ZQ_CLASS Matrix4 {
    std::array<Vector4, 4> columns = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    /// Scales, then rotates, then moves.
    static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

    /// All zeros when there is none.
    ZQ_PROPERTY Matrix4 Inverse() const;

    /// Without the perspective division.
    Vector3 MultiplyPoint(Vector3 point) const { return MultiplyVector(point) + columns[3].XYZ(); }
    Vector3 MultiplyVector(Vector3 vector) const {
        return (*this * Vector4(vector.x, vector.y, vector.z, 0)).XYZ();
    }

    Matrix4 operator*(const Matrix4& first) const {
        return {{*this * first.columns[0], *this * first.columns[1], *this * first.columns[2],
                 *this * first.columns[3]}};
    }
    Vector4 operator*(Vector4 v) const {
        return columns[0] * v.x + columns[1] * v.y + columns[2] * v.z + columns[3] * v.w;
    }
    bool operator==(const Matrix4&) const = default;
};

} // namespace Engine
