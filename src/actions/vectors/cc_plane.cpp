/*
 * Builds planes from points, rescales them and carries them through matrices and rotations. Normal
 * and D together decide which points lie on a plane, so the constructor and the transforms settle
 * both before a result is returned.
 */
#include "actions/vectors/cc_plane.h"

namespace ZqAction {

Plane::Plane(const CCVector3& a, const CCVector3& b, const CCVector3& c)
    : Normal(CCVector3::Normalize(CCVector3::Cross(b - a, c - a))) {
    // Solves Normal·a + D = 0 for D. Points (0,0,5), (1,0,5) and (0,1,5) give Normal (0,0,1) and D
    // -5.
    D = -CCVector3::Dot(Normal, a);
}

Plane Plane::Normalize(const Plane& value) {
    const float length = value.Normal.Length();
    // D shares the divisor so that the same points stay on the plane: (0,0,2) with D -10 becomes
    // (0,0,1) with D -5.
    return {value.Normal / length, value.D / length};
}

Plane Plane::Transform(const Plane& plane, const Matrix& matrix) {
    // Points moved by the matrix stay on the moved plane only if its four coefficients go through
    // the inverse transpose; under uneven scaling the plain matrix would tilt the normal.
    const Matrix transform = Matrix::Transpose(Matrix::Invert(matrix));
    const CCVector4 result = CCVector4::Transform(CCVector4(plane.Normal, plane.D), transform);
    return Plane(result);
}

Plane Plane::Transform(const Plane& plane, const CCQuaternion& rotation) {
    // A rotation about the origin leaves the plane's distance from the origin alone, so D carries
    // over.
    return {CCVector3::Transform(plane.Normal, rotation), plane.D};
}

std::string Plane::ToString() const {
    return "{Normal:" + Normal.ToString() + Engine::Format(" D:{0}}}", D);
}

float PlaneHelper::PerpendicularDistance(const CCVector3& point, const Plane& plane) {
    const double along = static_cast<double>(point.X) * plane.Normal.X +
                         static_cast<double>(point.Y) * plane.Normal.Y +
                         static_cast<double>(point.Z) * plane.Normal.Z;
    const double length = std::sqrt(static_cast<double>(plane.Normal.X) * plane.Normal.X +
                                    static_cast<double>(plane.Normal.Y) * plane.Normal.Y +
                                    static_cast<double>(plane.Normal.Z) * plane.Normal.Z);
    return static_cast<float>(std::abs(along) / length);
}

} // namespace ZqAction
