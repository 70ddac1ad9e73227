/*
 * Applies, combines and takes apart 2D affine transforms. A point maps to (a * x + c * y + tx, b *
 * x + d * y + ty), so (a, b) is where the x axis lands and (c, d) where the y axis lands. The
 * static builders return a new transform, while the setters change a to d in place and leave the
 * translation alone. Rotation and scale are not stored but worked out from the two axes; angles
 * are in radians.
 */
#include "actions/geometry/cc_affine_transform.h"

#include "actions/math/math_helper.h"
#include "runtime/numbers.h"

#include <cmath>

namespace ZqAction {
namespace {

float Cos(double angle) {
    return static_cast<float>(std::cos(angle));
}

float Sin(double angle) {
    return static_cast<float>(std::sin(angle));
}

} // namespace

CCPoint CCAffineTransform::Transform(const CCPoint& point, const CCAffineTransform& t) {
    return {t.a * point.X + t.c * point.Y + t.tx, t.b * point.X + t.d * point.Y + t.ty};
}

void CCAffineTransform::Transform(float& x, float& y) const {
    // Both results are formed before either is written, since the new y still needs the old x.
    const CCPoint result = Transform(CCPoint(x, y));
    x = result.X;
    y = result.Y;
}

void CCAffineTransform::Transform(float x, float y, float& xresult, float& yresult) const {
    const CCPoint result = Transform(CCPoint(x, y));
    xresult = result.X;
    yresult = result.Y;
}

void CCAffineTransform::Transform(int& x, int& y) const {
    // The int goes through float, which holds whole numbers exactly only up to 2^24.
    const CCPoint result = Transform(CCPoint(static_cast<float>(x), static_cast<float>(y)));
    x = Engine::TruncateTo<int>(result.X);
    y = Engine::TruncateTo<int>(result.Y);
}

CCSize CCAffineTransform::Transform(const CCSize& size, const CCAffineTransform& t) {
    const double w = size.Width;
    const double h = size.Height;
    // A size has no position, so the translation is left out. A mirroring transform gives negative
    // sizes: a = -1 turns a width of 10 into -10.
    return {static_cast<float>(t.a * w + t.c * h), static_cast<float>(t.b * w + t.d * h)};
}

CCRect CCAffineTransform::Transform(const CCRect& rect, const CCAffineTransform& t) {
    // The result is the upright box around all four moved corners, since any of them can become an
    // extreme. A quarter turn takes the rectangle (0, 0, 4, 2) to (-2, 0, 2, 4).
    const CCPoint corners[] = {
        Transform(CCPoint(rect.MinX(), rect.MinY()), t), Transform(CCPoint(rect.MaxX(), rect.MinY()), t),
        Transform(CCPoint(rect.MinX(), rect.MaxY()), t), Transform(CCPoint(rect.MaxX(), rect.MaxY()), t)};
    CCPoint low = corners[0];
    CCPoint high = corners[0];
    for (const CCPoint& corner : corners) {
        low = {std::min(low.X, corner.X), std::min(low.Y, corner.Y)};
        high = {std::max(high.X, corner.X), std::max(high.Y, corner.Y)};
    }
    return {low.X, low.Y, high.X - low.X, high.Y - low.Y};
}

CCAffineTransform CCAffineTransform::Translate(const CCAffineTransform& t, float tx, float ty) {
    // The move happens before t, so the offset is itself turned and scaled by t: under a scale of
    // 2, moving by 5 adds 10 to tx.
    return {t.a, t.b, t.c, t.d, t.tx + t.a * tx + t.c * ty, t.ty + t.b * tx + t.d * ty};
}

CCAffineTransform CCAffineTransform::Scale(const CCAffineTransform& t, float sx, float sy) {
    // The scale also acts before t, which is why the translation is not scaled.
    return {t.a * sx, t.b * sx, t.c * sy, t.d * sy, t.tx, t.ty};
}

CCAffineTransform CCAffineTransform::Rotate(const CCAffineTransform& t, float angle) {
    const float co = Cos(angle);
    const float si = Sin(angle);
    // The rotation acts before t; a positive angle turns the x axis towards the y axis.
    return {t.a * co + t.c * si, t.b * co + t.d * si, t.c * co - t.a * si, t.d * co - t.b * si, t.tx, t.ty};
}

CCAffineTransform CCAffineTransform::Concat(const CCAffineTransform& t1, const CCAffineTransform& t2) {
    // A point goes through t1 first and t2 second, so swapping the arguments generally changes the
    // result.
    return {t1.a * t2.a + t1.b * t2.c,           t1.a * t2.b + t1.b * t2.d,
            t1.c * t2.a + t1.d * t2.c,           t1.c * t2.b + t1.d * t2.d,
            t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

bool CCAffineTransform::Equals(const CCAffineTransform& t) const {
    // An exact comparison without tolerance: transforms that differ only by rounding are unequal.
    return a == t.a && b == t.b && c == t.c && d == t.d && tx == t.tx && ty == t.ty;
}

CCAffineTransform CCAffineTransform::Invert(const CCAffineTransform& t) {
    // Needs a determinant other than 0, so a transform with a scale of 0 has no inverse. For a
    // scale of 2 with tx = 10, k is 0.25, which gives a scale of 0.5 and tx = -5.
    const float k = 1 / (t.a * t.d - t.b * t.c);
    return {
        k * t.d, -k * t.b, -k * t.c, k * t.a, k * (t.c * t.ty - t.d * t.tx), k * (t.b * t.tx - t.a * t.ty)};
}

float CCAffineTransform::GetRotationX() const {
    return std::atan2(b, a);
}

float CCAffineTransform::GetRotationY() const {
    // Reads the y axis, which a pure rotation puts at (-sin, cos). It differs from GetRotationX
    // when the transform is skewed.
    return std::atan2(-c, d);
}

float CCAffineTransform::GetScaleX() const {
    const auto aa = static_cast<float>(static_cast<double>(a) * a);
    const auto bb = static_cast<float>(static_cast<double>(b) * b);
    // The length of the x axis, so it is never negative; a mirrored axis shows up as a half turn
    // in the rotation instead.
    return std::sqrt(aa + bb);
}

float CCAffineTransform::GetScaleY() const {
    const auto dd = static_cast<float>(static_cast<double>(d) * d);
    const auto cc = static_cast<float>(static_cast<double>(c) * c);
    return std::sqrt(dd + cc);
}

void CCAffineTransform::SetScaleRotation(float sx, float sy, float angle) {
    const float cos = Cos(angle);
    const float sin = Sin(angle);
    // Scales first and rotates second, dropping any skew: scales 2 and 3 with a quarter turn give
    // the axes (0, 2) and (-3, 0).
    a = cos * sx;
    b = sin * sx;
    c = -sin * sy;
    d = cos * sy;
}

void CCAffineTransform::SetScaleX(float sx) {
    // The angle must be read before a and b are overwritten. After a scale of 0 the axis no longer
    // holds its angle, so a later call cannot restore it.
    const float rotation = GetRotationX();
    a = Cos(rotation) * sx;
    b = Sin(rotation) * sx;
}

void CCAffineTransform::SetScaleY(float sy) {
    const float rotation = GetRotationY();
    c = -Sin(rotation) * sy;
    d = Cos(rotation) * sy;
}

void CCAffineTransform::ConcatScale(float xs, float ys) {
    // Multiplies the present scale, where SetScaleX and SetScaleY replace it.
    a *= xs;
    b *= xs;
    c *= ys;
    d *= ys;
}

void CCAffineTransform::SetRotation(float angle) {
    // All four values are read first, because the writes below destroy what they are worked out
    // from.
    const float rx = GetRotationX();
    const float ry = GetRotationY();
    const float sx = GetScaleX();
    const float sy = GetScaleY();
    a = sx * Cos(angle);
    b = sx * Sin(angle);
    // Keeps the angle between the axes: with rx = 0.1, ry = 0.3 and a new angle of 1, the y axis
    // goes to 1.2.
    const float skewed = (ry - rx) + angle;
    c = -sy * Sin(skewed);
    d = sy * Cos(skewed);
}

void CCAffineTransform::Lerp(const CCAffineTransform& m1, const CCAffineTransform& m2, float t,
                             CCAffineTransform& res) {
    // Blends each entry by itself and not the angle, so axes shorten between two rotations;
    // halfway through a half turn they shrink to 0.
    res = {MathHelper::Lerp(m1.a, m2.a, t),   MathHelper::Lerp(m1.b, m2.b, t),
           MathHelper::Lerp(m1.c, m2.c, t),   MathHelper::Lerp(m1.d, m2.d, t),
           MathHelper::Lerp(m1.tx, m2.tx, t), MathHelper::Lerp(m1.ty, m2.ty, t)};
}

} // namespace ZqAction
