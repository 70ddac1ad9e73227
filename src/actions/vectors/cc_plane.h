#pragma once

#include "actions/vectors/cc_matrix.h"

namespace ZqAction {

/// A plane: the points p with Normal·p + D = 0.
struct ZQ_CLASS Plane {
    float D = 0;
    CCVector3 Normal;

    Plane() = default;
    explicit Plane(const CCVector4& value) : D(value.W), Normal(value.X, value.Y, value.Z) {}
    Plane(const CCVector3& normal, float d) : D(d), Normal(normal) {}
    Plane(float a, float b, float c, float d) : D(d), Normal(a, b, c) {}
    /// Through three points, facing along (b − a) × (c − a).
    Plane(const CCVector3& a, const CCVector3& b, const CCVector3& c);

    float Dot(const CCVector4& value) const {
        return CCVector3::Dot(Normal, {value.X, value.Y, value.Z}) + D * value.W;
    }
    void Dot(const CCVector4& value, float& result) const { result = Dot(value); }
    float DotCoordinate(const CCVector3& value) const { return CCVector3::Dot(Normal, value) + D; }
    void DotCoordinate(const CCVector3& value, float& result) const { result = DotCoordinate(value); }
    float DotNormal(const CCVector3& value) const { return CCVector3::Dot(Normal, value); }
    void DotNormal(const CCVector3& value, float& result) const { result = DotNormal(value); }
    void Normalize() { *this = Normalize(*this); }
    static Plane Normalize(const Plane& value);
    static void Normalize(const Plane& value, Plane& result) { result = Normalize(value); }
    /// By the transpose of the matrix's inverse.
    static Plane Transform(const Plane& plane, const Matrix& matrix);
    static void Transform(const Plane& plane, const Matrix& matrix, Plane& result) {
        result = Transform(plane, matrix);
    }
    static Plane Transform(const Plane& plane, const CCQuaternion& rotation);
    static void Transform(const Plane& plane, const CCQuaternion& rotation, Plane& result) {
        result = Transform(plane, rotation);
    }

    bool operator==(const Plane& other) const { return D == other.D && Normal == other.Normal; }
    bool operator!=(const Plane& other) const { return !(*this == other); }
    bool Equals(const Plane& other) const { return *this == other; }
    /// False for nothing or a value of another type.
    bool Equals(const Engine::Value& other) const { return other.Is<Plane>() && other.As<Plane>() == *this; }
    int GetHashCode() const { return Normal.GetHashCode() ^ static_cast<int>(std::hash<float>()(D)); }
    /// "{Normal:" normal " D:" D "}".
    std::string ToString() const;
};

/// Where points lie against planes.
class ZQ_CLASS PlaneHelper {
public:
    PlaneHelper() = delete;

    /// Its sign tells the side.
    static float ClassifyPoint(const CCVector3& point, const Plane& plane) {
        return CCVector3::Dot(point, plane.Normal) + plane.D;
    }
    /// |point·Normal| / |Normal|; D does not enter.
    static float PerpendicularDistance(const CCVector3& point, const Plane& plane);
};

} // namespace ZqAction
