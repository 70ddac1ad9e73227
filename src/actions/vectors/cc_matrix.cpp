/*
 * Builds, combines and takes apart 4×4 float matrices for 3D transforms, cameras and projections.
 * Cell-by-cell work goes through a flat view of the sixteen fields, in which row r and column c
 * sit at r * 4 + c; the factories either list the cells outright or start from the identity or
 * zeros and set the ones they need. Points are row vectors, so the translation is in the fourth
 * row; the views look along negative z and the projections map depth to 0..1. The matrix holds all
 * the state, so no order of calls is required.
 */
#include "actions/vectors/cc_matrix.h"

#include "actions/vectors/cc_plane.h"

#include <cmath>
#include <functional>

namespace ZqAction {
namespace {

// Treats the sixteen fields as one array starting at M11. This depends on their being declared in
// row order with nothing between them, so that M21 is element 4 and M44 is element 15.
float* Data(Matrix& m) {
    return &m.M11;
}

const float* Data(const Matrix& m) {
    return &m.M11;
}

// Row and column are checked separately, since a bad pair can still give an index in range: row 0,
// column 5 would come out as 5, which is row 1, column 1. Row 2, column 3 gives 2 * 4 + 3 = 11,
// the field M34.
int CellIndex(int row, int column) {
    if (row < 0 || row > 3 || column < 0 || column > 3) {
        throw Engine::RangeError("A matrix row or column runs from 0 to 3.");
    }
    return row * 4 + column;
}

// Works in double and rounds to float once, at the end. The three single-axis rotations use this
// and Sin; CreateFromAxisAngle calls the float overloads, so its last digits can differ.
float Cos(float angle) {
    return static_cast<float>(std::cos(static_cast<double>(angle)));
}

float Sin(float angle) {
    return static_cast<float>(std::sin(static_cast<double>(angle)));
}

/// The rows of a matrix whose first three are axes, with the position last.
Matrix FromAxes(const CCVector3& x, const CCVector3& y, const CCVector3& z, const CCVector3& position) {
    // The fourth column of 0, 0, 0, 1 leaves w unchanged, and the origin (0, 0, 0, 1) lands on
    // position. The axes go in as given, so any normalising has to be done before the call.
    return {x.X, x.Y, x.Z, 0, y.X, y.Y, y.Z, 0, z.X, z.Y, z.Z, 0, position.X, position.Y, position.Z, 1};
}

// The perspective factories call this before they divide by near minus far; equal distances are
// rejected because they would make that divisor 0. The first and last tests together already rule
// out a far distance of 0 or less, so the middle one only gives that case its own message.
void CheckDistances(float nearPlaneDistance, float farPlaneDistance) {
    if (nearPlaneDistance <= 0) {
        throw Engine::ArgumentError("nearPlaneDistance <= 0");
    }
    if (farPlaneDistance <= 0) {
        throw Engine::ArgumentError("farPlaneDistance <= 0");
    }
    if (nearPlaneDistance >= farPlaneDistance) {
        throw Engine::ArgumentError("nearPlaneDistance >= farPlaneDistance");
    }
}

/// The direction from the camera to the object, for the billboards.
CCVector3 ViewDirection(const CCVector3& objectPosition, const CCVector3& cameraPosition,
                        const std::optional<CCVector3>& cameraForwardVector) {
    const CCVector3 d = objectPosition - cameraPosition;
    // The limit applies to the squared length, so it stands for a distance of 0.01: a camera 0.02
    // away gives 0.0004 and passes, one 0.005 away gives 0.000025 and takes the fallback, since so
    // short a vector has no dependable direction.
    if (d.LengthSquared() >= 0.0001f) {
        return CCVector3::Normalize(d);
    }
    // The caller's vector is negated but not normalised, so its length carries into the axes that
    // CreateBillboard builds; it should be a unit vector.
    return cameraForwardVector ? -*cameraForwardVector : CCVector3::Forward();
}

} // namespace

Matrix Matrix::Identity() {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// The arguments come in the same order as the fields, so a braced list of sixteen values reads
// like the matrix written out row by row.
Matrix::Matrix(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24,
               float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44)
    : M11(m11),
      M12(m12),
      M13(m13),
      M14(m14),
      M21(m21),
      M22(m22),
      M23(m23),
      M24(m24),
      M31(m31),
      M32(m32),
      M33(m33),
      M34(m34),
      M41(m41),
      M42(m42),
      M43(m43),
      M44(m44) {}

Matrix::Matrix(const CCVector4& row1, const CCVector4& row2, const CCVector4& row3, const CCVector4& row4)
    : Matrix(row1.X, row1.Y, row1.Z, row1.W, row2.X, row2.Y, row2.Z, row2.W, row3.X, row3.Y, row3.Z, row3.W,
             row4.X, row4.Y, row4.Z, row4.W) {}

float Matrix::Get(int index) const {
    if (index < 0 || index > 15) {
        throw Engine::RangeError("A matrix index runs from 0 to 15.");
    }
    return Data(*this)[index];
}

void Matrix::Set(int index, float value) {
    if (index < 0 || index > 15) {
        throw Engine::RangeError("A matrix index runs from 0 to 15.");
    }
    Data(*this)[index] = value;
}

// The range is tested twice: CellIndex rejects a bad row or column, and the flat overload then
// checks an index that is by now within 0..15.
float Matrix::Get(int row, int column) const {
    return Get(CellIndex(row, column));
}

void Matrix::Set(int row, int column, float value) {
    Set(CellIndex(row, column), value);
}

// Leaves the fourth cell of the row alone, so setting an axis or the translation does not disturb
// w. The row is not checked; the setters in the class pass the constants 0 to 3.
void Matrix::SetRow(int row, const CCVector3& value) {
    float* data = Data(*this) + row * 4;
    data[0] = value.X;
    data[1] = value.Y;
    data[2] = value.Z;
}

// Only the diagonal is overwritten. In a rotated matrix those cells are part of the rotation too,
// so this sets a clean scale only when there is none.
void Matrix::SetScale(const CCVector3& value) {
    M11 = value.X;
    M22 = value.Y;
    M33 = value.Z;
}

// The parameter is a plain function pointer, so a lambda passed in must have no captures. The
// result is separate from both operands, which may therefore be the same matrix, as in Negate.
Matrix Matrix::Each(const Matrix& a, const Matrix& b, float (*combine)(float, float)) {
    Matrix result;
    for (int i = 0; i < 16; ++i) {
        Data(result)[i] = combine(Data(a)[i], Data(b)[i]);
    }
    return result;
}

Matrix Matrix::Add(const Matrix& a, const Matrix& b) {
    return Each(a, b, [](float x, float y) { return x + y; });
}

Matrix Matrix::Subtract(const Matrix& a, const Matrix& b) {
    return Each(a, b, [](float x, float y) { return x - y; });
}

// Each wants two operands, so the value is passed twice and the second is ignored. A 0 becomes -0,
// which operator== and GetHashCode treat as 0.
Matrix Matrix::Negate(const Matrix& value) {
    return Each(value, value, [](float x, float) { return -x; });
}

// This is not a product with the inverse. A 0 in b gives an infinity or NaN in that cell, so
// dividing by the identity fills the twelve cells off the diagonal with them.
Matrix Matrix::Divide(const Matrix& a, const Matrix& b) {
    return Each(a, b, [](float x, float y) { return x / y; });
}

// Each cell is a row of a times a column of b, so a acts on a row vector first. With a scaling by
// 2 and b moving by (3, 0, 0), M41 is 1 * 3 = 3 and x = 1 goes to 2, then 5. Swapped, M41 is 3 * 2
// = 6 and x = 1 goes to 8.
Matrix Matrix::Multiply(const Matrix& a, const Matrix& b) {
    Matrix result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += Data(a)[row * 4 + k] * Data(b)[k * 4 + column];
            }
            Data(result)[row * 4 + column] = sum;
        }
    }
    return result;
}

Matrix Matrix::Multiply(const Matrix& a, float factor) {
    Matrix result = a;
    for (int i = 0; i < 16; ++i) {
        Data(result)[i] *= factor;
    }
    return result;
}

Matrix Matrix::Divide(const Matrix& a, float divisor) {
    Matrix result = a;
    for (int i = 0; i < 16; ++i) {
        Data(result)[i] /= divisor;
    }
    return result;
}

// The amount is not clamped: between cells of 2 and 6, 0.25 gives 3 and 1.5 gives 8. The cells are
// blended independently, so a mix of two rotations is in general no longer a rotation.
Matrix Matrix::Lerp(const Matrix& a, const Matrix& b, float amount) {
    Matrix result;
    for (int i = 0; i < 16; ++i) {
        Data(result)[i] = Data(a)[i] + (Data(b)[i] - Data(a)[i]) * amount;
    }
    return result;
}

Matrix Matrix::Transpose(const Matrix& m) {
    return {m.M11, m.M21, m.M31, m.M41, m.M12, m.M22, m.M32, m.M42,
            m.M13, m.M23, m.M33, m.M43, m.M14, m.M24, m.M34, m.M44};
}

// Expands along the first row. The six 2×2 determinants a to f come from the last two rows and
// each serves two of the 3×3 minors. A scale by 2, 3 and 4 gives 2 * 3 * 4 = 24.
float Matrix::Determinant() const {
    const float a = M33 * M44 - M34 * M43;
    const float b = M32 * M44 - M34 * M42;
    const float c = M32 * M43 - M33 * M42;
    const float d = M31 * M44 - M34 * M41;
    const float e = M31 * M43 - M33 * M41;
    const float f = M31 * M42 - M32 * M41;
    return M11 * (M22 * a - M23 * b + M24 * c) - M12 * (M21 * a - M23 * d + M24 * e) +
           M13 * (M21 * b - M22 * d + M24 * f) - M14 * (M21 * c - M22 * e + M23 * f);
}

Matrix Matrix::Invert(const Matrix& m) {
    // The adjugate divided by the determinant, by cofactors.
    const float* a = Data(m);
    // The cofactors are stored already transposed: inverse[4], in the second row, belongs to a[1],
    // in the second column. They are not yet divided, because the determinant is worked out from
    // them afterwards.
    float inverse[16];
    inverse[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
                 a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inverse[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
                 a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inverse[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
                 a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inverse[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
                  a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inverse[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
                 a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inverse[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
                 a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inverse[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
                 a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inverse[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
                  a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inverse[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
                 a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inverse[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
                 a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inverse[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
                  a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inverse[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
                  a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inverse[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
                 a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inverse[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
                 a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inverse[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
                  a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inverse[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
                  a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first row of the source times the first column of cofactors gives the determinant
    // without expanding it again. It is not tested for 0, in which case the divisions below yield
    // infinities or NaN.
    const float determinant = a[0] * inverse[0] + a[1] * inverse[4] + a[2] * inverse[8] + a[3] * inverse[12];
    Matrix result;
    for (int i = 0; i < 16; ++i) {
        Data(result)[i] = inverse[i] / determinant;
    }
    return result;
}

std::vector<float> Matrix::ToFloatArray(const Matrix& matrix) {
    // Pointers do not convert to float, so the braces select the vector's range constructor and
    // copy sixteen values.
    return {Data(matrix), Data(matrix) + 16};
}

// Takes the translation from the fourth row, the size of each scale from the length of one of the
// first three rows, and the rotation from what remains once the scale is divided out. A row of (0,
// 3, 4, 0) has a scale of 5. Translation and scale are written even when the result is false.
bool Matrix::Decompose(CCVector3& scale, CCQuaternion& rotation, CCVector3& translation) const {
    translation = {M41, M42, M43};
    const auto axisScale = [](float a, float b, float c, float d) {
        const float length = std::sqrt(a * a + b * b + c * c);
        return a * b * c * d < 0 ? -length : length;
    };
    scale = {axisScale(M11, M12, M13, M14), axisScale(M21, M22, M23, M24), axisScale(M31, M32, M33, M34)};
    // A scale of 0 cannot be divided out and its axis has lost its direction, so there is no
    // rotation to recover.
    if (scale.X == 0 || scale.Y == 0 || scale.Z == 0) {
        rotation = CCQuaternion::Identity();
        return false;
    }
    // Each row is divided by its own scale, which brings it to length 1; the translation is left
    // out, so only the rotation is passed on.
    const Matrix unscaled(M11 / scale.X, M12 / scale.X, M13 / scale.X, 0, M21 / scale.Y, M22 / scale.Y,
                          M23 / scale.Y, 0, M31 / scale.Z, M32 / scale.Z, M33 / scale.Z, 0, 0, 0, 0, 1);
    rotation = CCQuaternion::CreateFromRotationMatrix(unscaled);
    return true;
}

// The fourth row is multiplied by a vector's w, so points with w = 1 move and directions with w =
// 0 do not.
Matrix Matrix::CreateTranslation(float x, float y, float z) {
    Matrix result = Identity();
    result.M41 = x;
    result.M42 = y;
    result.M43 = z;
    return result;
}

Matrix Matrix::CreateTranslation(const CCVector3& position) {
    return CreateTranslation(position.X, position.Y, position.Z);
}

Matrix Matrix::CreateScale(float scale) {
    return CreateScale(scale, scale, scale);
}

Matrix Matrix::CreateScale(float x, float y, float z) {
    Matrix result = Identity();
    result.M11 = x;
    result.M22 = y;
    result.M33 = z;
    return result;
}

Matrix Matrix::CreateScale(const CCVector3& scales) {
    return CreateScale(scales.X, scales.Y, scales.Z);
}

// A positive angle turns y towards z: at 90 degrees the second row is (0, 0, 1), which is where
// (0, 1, 0) goes.
Matrix Matrix::CreateRotationX(float radians) {
    Matrix result = Identity();
    result.M22 = result.M33 = Cos(radians);
    result.M23 = Sin(radians);
    result.M32 = -result.M23;
    return result;
}

// The positive sine sits below the diagonal here, not above it as in the X and Z rotations. A
// positive angle turns z towards x, so at 90 degrees (0, 0, 1) goes to (1, 0, 0).
Matrix Matrix::CreateRotationY(float radians) {
    Matrix result = Identity();
    result.M11 = result.M33 = Cos(radians);
    result.M31 = Sin(radians);
    result.M13 = -result.M31;
    return result;
}

// A positive angle turns x towards y: at 90 degrees (1, 0, 0) goes to (0, 1, 0).
Matrix Matrix::CreateRotationZ(float radians) {
    Matrix result = Identity();
    result.M11 = result.M22 = Cos(radians);
    result.M12 = Sin(radians);
    result.M21 = -result.M12;
    return result;
}

// The axis must have unit length; it is not normalised here, and the formula relies on its squares
// adding up to 1. For (0, 0, 1) the result is that of CreateRotationZ: M11 is c, M12 is s and M33
// is 1.
Matrix Matrix::CreateFromAxisAngle(const CCVector3& axis, float angle) {
    const float x = axis.X;
    const float y = axis.Y;
    const float z = axis.Z;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {x * x + (1 - x * x) * c,
            x * y * (1 - c) + z * s,
            x * z * (1 - c) - y * s,
            0,
            x * y * (1 - c) - z * s,
            y * y + (1 - y * y) * c,
            y * z * (1 - c) + x * s,
            0,
            x * z * (1 - c) + y * s,
            y * z * (1 - c) - x * s,
            z * z + (1 - z * z) * c,
            0,
            0,
            0,
            0,
            1};
}

// Gives a rotation only for a unit quaternion, which is not checked. For (0, 0, 1, 0), a half turn
// about z, M11 and M22 are 1 - 2 = -1 and M33 is 1.
Matrix Matrix::CreateFromQuaternion(const CCQuaternion& q) {
    return {1 - 2 * (q.Y * q.Y + q.Z * q.Z),
            2 * (q.X * q.Y + q.Z * q.W),
            2 * (q.X * q.Z - q.Y * q.W),
            0,
            2 * (q.X * q.Y - q.Z * q.W),
            1 - 2 * (q.X * q.X + q.Z * q.Z),
            2 * (q.Y * q.Z + q.X * q.W),
            0,
            2 * (q.X * q.Z + q.Y * q.W),
            2 * (q.Y * q.Z - q.X * q.W),
            1 - 2 * (q.X * q.X + q.Y * q.Y),
            0,
            0,
            0,
            0,
            1};
}

// The order in which the three turns apply is settled by the quaternion factory, not here.
Matrix Matrix::CreateFromYawPitchRoll(float yaw, float pitch, float roll) {
    return CreateFromQuaternion(CCQuaternion::CreateFromYawPitchRoll(yaw, pitch, roll));
}

// The up vector need not be at right angles to forward: x is taken perpendicular to both, and the
// true up is then rebuilt from x and forward. The two must not be parallel, or their cross product
// is zero. Forward (0, 0, -1) with up (0, 1, 0) gives x = (1, 0, 0) and no rotation.
Matrix Matrix::CreateWorld(const CCVector3& position, const CCVector3& forward, const CCVector3& up) {
    const CCVector3 z = CCVector3::Normalize(forward);
    const CCVector3 x = CCVector3::Normalize(CCVector3::Cross(forward, up));
    const CCVector3 y = CCVector3::Normalize(CCVector3::Cross(x, forward));
    // The third row holds the backward axis, hence the minus sign.
    return FromAxes(x, y, -z, position);
}

Matrix Matrix::CreateBillboard(const CCVector3& objectPosition, const CCVector3& cameraPosition,
                               const CCVector3& cameraUpVector,
                               const std::optional<CCVector3>& cameraForwardVector) {
    const CCVector3 d = ViewDirection(objectPosition, cameraPosition, cameraForwardVector);
    const CCVector3 x = CCVector3::Normalize(CCVector3::Cross(cameraUpVector, d));
    // No normalising is needed, since the cross product of two perpendicular unit vectors has unit
    // length already.
    const CCVector3 y = CCVector3::Cross(d, x);
    return FromAxes(x, y, d, objectPosition);
}

Matrix Matrix::CreateConstrainedBillboard(const CCVector3& objectPosition, const CCVector3& cameraPosition,
                                          const CCVector3& rotateAxis,
                                          const std::optional<CCVector3>& cameraForwardVector,
                                          const std::optional<CCVector3>& objectForwardVector) {
    // For unit vectors, a dot product above this means an angle of less than about 3.4 degrees.
    // The tests take the absolute value, so both directions along the axis count.
    constexpr float Parallel = 0.9982547f;
    const CCVector3 d = ViewDirection(objectPosition, cameraPosition, cameraForwardVector);
    CCVector3 along = d;
    if (std::abs(CCVector3::Dot(rotateAxis, d)) > Parallel) {
        // A view along the axis would give a cross product near zero, so another vector takes its
        // place: the object's forward if it is given and not itself close to the axis, then
        // Forward, then Right. Right is reached only when the axis lies close to Forward.
        if (objectForwardVector && std::abs(CCVector3::Dot(rotateAxis, *objectForwardVector)) <= Parallel) {
            along = *objectForwardVector;
        } else if (std::abs(CCVector3::Dot(rotateAxis, CCVector3::Forward())) <= Parallel) {
            along = CCVector3::Forward();
        } else {
            along = CCVector3::Right();
        }
    }
    const CCVector3 x = CCVector3::Normalize(CCVector3::Cross(rotateAxis, along));
    // Rebuilds the facing direction at right angles to rotateAxis, so the object turns about that
    // axis without tilting. The axis itself becomes the second row unchanged and should have unit
    // length.
    const CCVector3 z = CCVector3::Normalize(CCVector3::Cross(x, rotateAxis));
    return FromAxes(x, rotateAxis, z, objectPosition);
}

// Flattens points onto the plane along the light. A point v becomes k * v - (N · v + D) * L with w
// = k, so the shadow appears after dividing by w. For N (0, 1, 0), D 0 and L (1, 1, 0), k is 1 and
// (2, 3, 4) goes to (2, 3, 4) - 3 * (1, 1, 0) = (-1, 0, 4). A light parallel to the plane makes k
// 0 and leaves nothing to divide by.
Matrix Matrix::CreateShadow(const CCVector3& lightDirection, const Plane& plane) {
    const float k = CCVector3::Dot(plane.Normal, lightDirection);
    const float p[4] = {plane.Normal.X, plane.Normal.Y, plane.Normal.Z, plane.D};
    const float l[3] = {lightDirection.X, lightDirection.Y, lightDirection.Z};
    Matrix result;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j) {
            Data(result)[i * 4 + j] = -p[i] * l[j] + (i == j ? k : 0);
        }
        Data(result)[i * 4 + 3] = i == 3 ? k : 0;
    }
    return result;
}

void Matrix::CreateShadow(const CCVector3& lightDirection, const Plane& plane, Matrix& result) {
    result = CreateShadow(lightDirection, plane);
}

// Maps v to v - 2 * (N · v + D) * N, which is a reflection only for a unit normal, so the plane is
// normalised first. For N (0, 1, 0) and D -2, the plane y = 2, M22 is -1 and M42 is 4, so y = 5
// goes to -1.
Matrix Matrix::CreateReflection(const Plane& value) {
    const Plane plane = Plane::Normalize(value);
    const float x = plane.Normal.X;
    const float y = plane.Normal.Y;
    const float z = plane.Normal.Z;
    const float d = plane.D;
    return {1 - 2 * x * x, -2 * x * y, -2 * x * z,    0, -2 * x * y, 1 - 2 * y * y, -2 * y * z, 0,
            -2 * x * z,    -2 * y * z, 1 - 2 * z * z, 0, -2 * x * d, -2 * y * d,    -2 * z * d, 1};
}

void Matrix::CreateReflection(const Plane& value, Matrix& result) {
    result = CreateReflection(value);
}

Matrix Matrix::CreateLookAt(const CCVector3& cameraPosition, const CCVector3& cameraTarget,
                            const CCVector3& cameraUpVector) {
    // Points from the target back to the camera, so what is looked at ends up at negative z. The
    // two positions must differ.
    const CCVector3 z = CCVector3::Normalize(cameraPosition - cameraTarget);
    const CCVector3 x = CCVector3::Normalize(CCVector3::Cross(cameraUpVector, z));
    const CCVector3 y = CCVector3::Cross(z, x);
    // The axes are written as columns because the transpose of a rotation undoes it; the last row
    // then moves the camera to the origin. A camera at (0, 0, 5) facing the origin with up (0, 1,
    // 0) gets the last row (0, 0, -5), so the target is at z = -5.
    return {x.X,
            y.X,
            z.X,
            0,
            x.Y,
            y.Y,
            z.Y,
            0,
            x.Z,
            y.Z,
            z.Z,
            0,
            -CCVector3::Dot(x, cameraPosition),
            -CCVector3::Dot(y, cameraPosition),
            -CCVector3::Dot(z, cameraPosition),
            1};
}

Matrix Matrix::CreatePerspectiveFieldOfView(float fieldOfView, float aspectRatio, float nearPlaneDistance,
                                            float farPlaneDistance) {
    if (fieldOfView <= 0 || fieldOfView >= MathHelper::Pi) {
        throw Engine::ArgumentError("fieldOfView <= 0 or >= PI");
    }
    CheckDistances(nearPlaneDistance, farPlaneDistance);
    // The cotangent of half the angle: 90 degrees gives about 1, so at a distance of 1 the view
    // reaches 1 up and 1 down.
    const auto f = static_cast<float>(1 / std::tan(static_cast<double>(fieldOfView / 2)));
    Matrix result;
    result.M11 = f / aspectRatio;
    result.M22 = f;
    // M33 and M43 together take the near plane to 0 and the far plane to 1. With distances 1 and 3
    // both are -1.5: z = -1 gives 1.5 - 1.5 = 0, and z = -3 gives 4.5 - 1.5 = 3, which w = 3 turns
    // into 1.
    result.M33 = farPlaneDistance / (nearPlaneDistance - farPlaneDistance);
    // With M44 left at 0 this makes w equal to -z, the distance in front of the camera, and
    // dividing by it shrinks what is far away.
    result.M34 = -1;
    result.M43 = nearPlaneDistance * farPlaneDistance / (nearPlaneDistance - farPlaneDistance);
    return result;
}

// Here w stays 1, so size does not depend on distance and depth is linear: planes at 0 and 10 give
// M33 -0.1, and z = -5 comes to 0.5. The near plane may be 0 or negative, but must differ from the
// far one.
Matrix Matrix::CreateOrthographic(float width, float height, float zNearPlane, float zFarPlane) {
    Matrix result;
    result.M11 = 2 / width;
    result.M22 = 2 / height;
    result.M33 = 1 / (zNearPlane - zFarPlane);
    result.M43 = zNearPlane / (zNearPlane - zFarPlane);
    result.M44 = 1;
    return result;
}

// Width and height are measured at the near plane. With width 4 and near 2, M11 is 1, and the edge
// point x = 2, z = -2 gives 2 / 2 = 1.
Matrix Matrix::CreatePerspective(float width, float height, float nearPlaneDistance, float farPlaneDistance) {
    CheckDistances(nearPlaneDistance, farPlaneDistance);
    Matrix result;
    result.M11 = 2 * nearPlaneDistance / width;
    result.M22 = 2 * nearPlaneDistance / height;
    result.M33 = farPlaneDistance / (nearPlaneDistance - farPlaneDistance);
    result.M34 = -1;
    result.M43 = nearPlaneDistance * farPlaneDistance / (nearPlaneDistance - farPlaneDistance);
    return result;
}

Matrix Matrix::CreatePerspectiveOffCenter(float left, float right, float bottom, float top,
                                          float nearPlaneDistance, float farPlaneDistance) {
    CheckDistances(nearPlaneDistance, farPlaneDistance);
    Matrix result;
    result.M11 = 2 * nearPlaneDistance / (right - left);
    result.M22 = 2 * nearPlaneDistance / (top - bottom);
    // The offset sits in the third row so that it grows with distance just as w does. Left 0,
    // right 4 and near 1 give M11 0.5 and M31 1, so at z = -1, x = 0 goes to -1 and x = 4 to 1.
    result.M31 = (left + right) / (right - left);
    result.M32 = (top + bottom) / (top - bottom);
    result.M33 = farPlaneDistance / (nearPlaneDistance - farPlaneDistance);
    result.M34 = -1;
    result.M43 = nearPlaneDistance * farPlaneDistance / (nearPlaneDistance - farPlaneDistance);
    return result;
}

Matrix Matrix::CreatePerspectiveOffCenter(const Rectangle& viewingVolume, float nearPlaneDistance,
                                          float farPlaneDistance) {
    // Y is passed as the top and Bottom() as the bottom; where Bottom() is the larger, M22 is
    // negative and y is turned over.
    return CreatePerspectiveOffCenter(
        static_cast<float>(viewingVolume.X), static_cast<float>(viewingVolume.Right()),
        static_cast<float>(viewingVolume.Bottom()), static_cast<float>(viewingVolume.Y), nearPlaneDistance,
        farPlaneDistance);
}

Matrix Matrix::CreateOrthographicOffCenter(float left, float right, float bottom, float top, float zNearPlane,
                                           float zFarPlane) {
    Matrix result;
    result.M11 = 2 / (right - left);
    result.M22 = 2 / (top - bottom);
    result.M33 = 1 / (zNearPlane - zFarPlane);
    // Nothing is divided by depth here, so the offset is a plain translation. Left 0, right 800,
    // bottom 600 and top 0 give M41 -1 and M42 1: (0, 0) goes to (-1, 1) and (800, 600) to (1,
    // -1).
    result.M41 = (left + right) / (left - right);
    result.M42 = (top + bottom) / (bottom - top);
    result.M43 = zNearPlane / (zNearPlane - zFarPlane);
    result.M44 = 1;
    return result;
}

Matrix Matrix::CreateOrthographicOffCenter(const Rectangle& viewingVolume, float zNearPlane,
                                           float zFarPlane) {
    return CreateOrthographicOffCenter(static_cast<float>(viewingVolume.X),
                                       static_cast<float>(viewingVolume.Right()),
                                       static_cast<float>(viewingVolume.Bottom()),
                                       static_cast<float>(viewingVolume.Y), zNearPlane, zFarPlane);
}

// Compares exactly, without a tolerance, so rounding alone can make two matrices differ. 0 equals
// -0, and a NaN makes a matrix unequal even to itself.
bool Matrix::operator==(const Matrix& other) const {
    for (int i = 0; i < 16; ++i) {
        if (Data(*this)[i] != Data(other)[i]) {
            return false;
        }
    }
    return true;
}

int Matrix::GetHashCode() const {
    std::size_t hash = 0;
    for (int i = 0; i < 16; ++i) {
        const float value = Data(*this)[i];
        // 0 and -0 compare equal, so they must hash alike; both are mapped to 0 here. The factor
        // 31 makes the position of a value count.
        hash = hash * 31 + (value == 0 ? 0 : std::hash<float>()(value));
    }
    return static_cast<int>(hash);
}

std::string Matrix::ToString() const {
    std::string text;
    for (int row = 0; row < 4; ++row) {
        text += row ? " {" : "{";
        for (int column = 0; column < 4; ++column) {
            // Labels count from 1 while Get counts from 0, so cell (0, 1) is printed as M12.
            text +=
                Engine::Format("{0}M{1}{2}:{3}", column ? " " : "", row + 1, column + 1, Get(row, column));
        }
        text += "}";
    }
    return text;
}

std::string Matrix::DebugDisplayString() const {
    // The comparison is exact, so a matrix that is a rounding error away from the identity is
    // printed in full.
    if (*this == Identity()) {
        return "Identity";
    }
    std::string text;
    for (int row = 0; row < 4; ++row) {
        text += "( ";
        for (int column = 0; column < 4; ++column) {
            text += Engine::Format("{0}{1}", column ? "  " : "", Get(row, column));
        }
        text += row < 3 ? " )  \r\n" : " )";
    }
    return text;
}

} // namespace ZqAction
