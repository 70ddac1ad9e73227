/*
 * Builds a transform matrix from its parts and inverts matrices through GLM.
 */
#include "math/matrix.h"

#include <glm/matrix.hpp>

#include <bit>

namespace Engine {

Matrix4 Matrix4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const auto column = [](Vector3 axis, float w) { return Vector4(axis.x, axis.y, axis.z, w); };
    // Each of the first three columns is where an axis lands. Their w of 0 keeps the move away
    // from directions; the last column's 1 applies it to points.
    return {{column(rotation * Vector3::Right() * scale.x, 0), column(rotation * Vector3::Up() * scale.y, 0),
             column(rotation * Vector3::Forward() * scale.z, 0), column(position, 1)}};
}

Matrix4 Matrix4::Inverse() const {
    // The cast relies on both types being sixteen floats, column after column.
    const auto matrix = std::bit_cast<glm::mat4>(*this);
    // Refuses a determinant that is zero, subnormal, infinite or NaN, as when one scale is 0.
    return std::bit_cast<Matrix4>(std::isnormal(glm::determinant(matrix)) ? glm::inverse(matrix)
                                                                          : glm::mat4(0));
}

} // namespace Engine
