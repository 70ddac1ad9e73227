/*
 * Formats vectors with two decimals and measures the angle between two directions.
 */
#include "math/vector.h"

#include "runtime/format.h"

namespace Engine {

std::string Vector2::ToString() const {
    return Format("({0:F2}, {1:F2})", x, y);
}

std::string Vector3::ToString() const {
    return Format("({0:F2}, {1:F2}, {2:F2})", x, y, z);
}

float Vector3::Angle(Vector3 a, Vector3 b) {
    // Stays accurate near 0 and 180, where an arc cosine loses digits, and needs no unit vectors.
    // A zero vector gives 0.
    return std::atan2(Cross(a, b).Magnitude(), Dot(a, b)) * Mathf::Rad2Deg;
}

} // namespace Engine
