/*
 * Carries a 2D affine matrix and applies it to points, sizes and rectangles. Static functions such
 * as Translate and Concat hand back a new transform, while their instance counterparts write into
 * the object they are called on. The small wrappers here forward to functions defined elsewhere or
 * touch tx and ty directly. Scale and rotation have no fields of their own: they are read from,
 * and written back into, the same six numbers.
 */
#pragma once

#include "actions/geometry/cc_geometry.h"

namespace ZqAction {

/// A 2D affine map: (x, y) goes to (a·x + c·y + tx, b·x + d·y + ty). The instance setters change it in place.
struct ZQ_CLASS CCAffineTransform {
    // The defaults form the identity, which is what Identity() relies on: (3, 4) goes to (1·3 +
    // 0·4 + 0, 0·3 + 1·4 + 0) = (3, 4).
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    ZQ_PROPERTY static CCAffineTransform Identity() { return {}; }

    CCAffineTransform() = default;
    CCAffineTransform(float a, float b, float c, float d, float tx, float ty)
        : a(a), b(b), c(c), d(d), tx(tx), ty(ty) {}

    ZQ_PROPERTY float TranslationX() const { return tx; }
    ZQ_PROPERTY void SetTranslationX(float value) { tx = value; }
    ZQ_PROPERTY float TranslationY() const { return ty; }
    ZQ_PROPERTY void SetTranslationY(float value) { ty = value; }

    static CCPoint Transform(const CCPoint& point, const CCAffineTransform& t);
    CCPoint Transform(const CCPoint& point) const { return Transform(point, *this); }
    // Transform returns a complete new point before the assignment, so the new X cannot leak into
    // the calculation of Y.
    ZQ_NAME("Transform") void TransformInPlace(CCPoint& point) const { point = Transform(point); }
    void Transform(float& x, float& y) const;
    void Transform(float x, float y, float& xresult, float& yresult) const;
    /// Each result truncated toward zero.
    void Transform(int& x, int& y) const;
    /// Without the translation.
    static CCSize Transform(const CCSize& size, const CCAffineTransform& t);
    /// The box around the four transformed corners.
    static CCRect Transform(const CCRect& rect, const CCAffineTransform& t);
    CCRect Transform(const CCRect& rect) const { return Transform(rect, *this); }
    ZQ_NAME("Transform") void TransformInPlace(CCRect& rect) const { rect = Transform(rect); }

    static CCAffineTransform Translate(const CCAffineTransform& t, float tx, float ty);
    static CCAffineTransform Scale(const CCAffineTransform& t, float sx, float sy);
    static CCAffineTransform Rotate(const CCAffineTransform& t, float angle);
    /// `t1` followed by `t2`.
    static CCAffineTransform Concat(const CCAffineTransform& t1, const CCAffineTransform& t2);
    void Concat(const CCAffineTransform& m) { *this = Concat(*this, m); }
    // Writes to this transform and leaves m as it was, though m is taken by non-const reference.
    // The result equals that of Concat(m).
    ZQ_NAME("Concat") void ConcatInPlace(CCAffineTransform& m) { *this = Concat(*this, m); }

    static bool Equal(const CCAffineTransform& t1, const CCAffineTransform& t2) { return t1.Equals(t2); }
    bool Equals(const CCAffineTransform& t) const;
    static CCAffineTransform Invert(const CCAffineTransform& t);

    void SetTranslation(float x, float y) {
        tx = x;
        ty = y;
    }
    // Adds after the linear part, so the offset is neither scaled nor rotated: with a = 2 and tx =
    // 10, adding x = 5 gives tx = 15, not 20.
    void ConcatTranslation(float x, float y) {
        tx += x;
        ty += y;
    }
    float GetRotation() const { return GetRotationX(); }
    float GetRotationX() const;
    float GetRotationY() const;
    float GetScaleX() const;
    float GetScaleY() const;
    void SetScaleRotation(float sx, float sy, float angle);
    // The angle is read before the matrix is overwritten. Only GetRotationX is handed on, so a
    // differing GetRotationY is not passed along.
    void SetScale(float sx, float sy) { SetScaleRotation(sx, sy, GetRotationX()); }
    void SetScaleX(float sx);
    void SetScaleY(float sy);
    void ConcatScale(float xs, float ys);
    /// Keeps the skew between the two axes.
    void SetRotation(float angle);
    // Passes this object as the output. If m1 or m2 is this same object, Lerp reads and writes one
    // matrix.
    void SetLerp(const CCAffineTransform& m1, const CCAffineTransform& m2, float t) {
        Lerp(m1, m2, t, *this);
    }
    static void Lerp(const CCAffineTransform& m1, const CCAffineTransform& m2, float t,
                     CCAffineTransform& res);
};

} // namespace ZqAction
