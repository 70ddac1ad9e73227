#pragma once

#include "actions/vectors/cc_vectors.h"
#include "runtime/delegate.h"

#include <string>
#include <string_view>

/// The kit's plane geometry: sizes, points and rectangles, which are built from each other.
namespace ZqAction {

struct CCPoint;
struct CCRect;

/// A width and a height.
struct ZQ_CLASS CCSize {
    float Width = 0;
    float Height = 0;

    ZQ_PROPERTY static CCSize Zero() { return {}; }

    CCSize() = default;
    CCSize(float width, float height) : Width(width), Height(height) {}
    explicit CCSize(const CCPoint& point);

    /// Each side limited to that of `max`.
    CCSize Clamp(const CCSize& max) const;

    ZQ_PROPERTY float Diagonal() const;
    ZQ_PROPERTY CCSize Inverted() const { return {Height, Width}; }
    ZQ_PROPERTY CCPoint Center() const;
    ZQ_PROPERTY CCRect AsRect() const;

    CCSize operator*(float factor) const { return {Width * factor, Height * factor}; }
    CCSize operator/(float divisor) const { return {Width / divisor, Height / divisor}; }
    CCSize operator+(float amount) const { return {Width + amount, Height + amount}; }
    CCSize operator-(float amount) const { return {Width - amount, Height - amount}; }
    CCSize operator+(const CCSize& other) const { return {Width + other.Width, Height + other.Height}; }

    static bool Equal(const CCSize& s1, const CCSize& s2) { return s1 == s2; }
    bool operator==(const CCSize& other) const { return Width == other.Width && Height == other.Height; }
    bool operator!=(const CCSize& other) const { return !(*this == other); }
    bool Equals(const CCSize& other) const { return *this == other; }
    int GetHashCode() const;

    /// "{0} x {1}".
    std::string ToString() const;
    /// Reads the two numbers of the text form, or of "width, height". Throws `FormatError` otherwise.
    static CCSize Parse(std::string_view text);
};

/// A position, a delta or an anchor point in the plane. Angles are radians.
struct ZQ_CLASS CCPoint {
    using ComputationOperationDelegate = Engine::Delegate<float(float), struct ComputationOperationTag>;

    float X = 0;
    float Y = 0;

    ZQ_PROPERTY static CCPoint Zero() { return {}; }
    ZQ_PROPERTY static CCPoint AnchorMiddle() { return {0.5f, 0.5f}; }
    ZQ_PROPERTY static CCPoint AnchorLowerLeft() { return {0, 0}; }
    ZQ_PROPERTY static CCPoint AnchorUpperLeft() { return {0, 1}; }
    ZQ_PROPERTY static CCPoint AnchorLowerRight() { return {1, 0}; }
    ZQ_PROPERTY static CCPoint AnchorUpperRight() { return {1, 1}; }
    ZQ_PROPERTY static CCPoint AnchorMiddleRight() { return {1, 0.5f}; }
    ZQ_PROPERTY static CCPoint AnchorMiddleLeft() { return {0, 0.5f}; }
    ZQ_PROPERTY static CCPoint AnchorMiddleTop() { return {0.5f, 1}; }
    ZQ_PROPERTY static CCPoint AnchorMiddleBottom() { return {0.5f, 0}; }

    CCPoint() = default;
    CCPoint(float x, float y) : X(x), Y(y) {}
    explicit CCPoint(const CCSize& size) : X(size.Width), Y(size.Height) {}
    explicit CCPoint(const Point& point) : X(static_cast<float>(point.X)), Y(static_cast<float>(point.Y)) {}
    CCPoint(const CCVector2& vector) : X(vector.X), Y(vector.Y) {}

    static CCPoint FromSize(const CCSize& size) { return CCPoint(size); }

    CCPoint operator+(const CCPoint& other) const { return {X + other.X, Y + other.Y}; }
    CCPoint operator+(const CCSize& size) const { return {X + size.Width, Y + size.Height}; }
    CCPoint operator-(const CCPoint& other) const { return {X - other.X, Y - other.Y}; }
    CCPoint operator-(const CCSize& size) const { return {X - size.Width, Y - size.Height}; }
    CCPoint operator-() const { return {-X, -Y}; }
    CCPoint operator+() const { return *this; }
    CCPoint operator*(const CCPoint& other) const { return {X * other.X, Y * other.Y}; }
    CCPoint operator*(float factor) const { return {X * factor, Y * factor}; }
    CCPoint operator/(float divisor) const { return {X / divisor, Y / divisor}; }
    CCPoint& operator+=(const CCPoint& other) { return *this = *this + other; }
    CCPoint& operator-=(const CCPoint& other) { return *this = *this - other; }

    /// A new point; this one is unchanged.
    CCPoint Offset(float dx, float dy) const { return {X + dx, Y + dy}; }

    ZQ_PROPERTY CCPoint Reverse() const { return {-X, -Y}; }
    ZQ_PROPERTY CCPoint InvertY() const { return {X, -Y}; }
    ZQ_PROPERTY float Length() const;
    ZQ_PROPERTY float LengthSQ() const { return X * X + Y * Y; }
    ZQ_PROPERTY float LengthSquare() const { return LengthSQ(); }

    float DistanceSQ(const CCPoint& other) const { return Sub(other).LengthSQ(); }
    CCPoint Sub(const CCPoint& other) const { return *this - other; }

    /// Answers the old length; a point too short to have a direction is left as it is and gives 0.
    float Normalize();
    /// Without a guard for the zero point.
    static CCPoint Normalize(const CCPoint& p);

    static bool Equal(const CCPoint& p1, const CCPoint& p2) { return p1 == p2; }
    bool operator==(const CCPoint& other) const { return X == other.X && Y == other.Y; }
    bool operator!=(const CCPoint& other) const { return !(*this == other); }
    bool Equals(const CCPoint& other) const { return *this == other; }
    int GetHashCode() const;

    /// "CCPoint : (x={0}, y={1})".
    std::string ToString() const;

    /// X first.
    static CCPoint ComputationOperation(const CCPoint& p, const ComputationOperationDelegate& del);
    static CCPoint Lerp(const CCPoint& a, const CCPoint& b, float alpha);
    /// Inclusive at both edges.
    static bool FuzzyEqual(const CCPoint& a, const CCPoint& b, float variance);
    static CCPoint MultiplyComponents(const CCPoint& a, const CCPoint& b) { return a * b; }
    static float Dot(const CCPoint& p1, const CCPoint& p2) { return p1.X * p2.X + p1.Y * p2.Y; }
    static float DotProduct(const CCPoint& p1, const CCPoint& p2) { return Dot(p1, p2); }
    static float CrossProduct(const CCPoint& p1, const CCPoint& p2) { return p1.X * p2.Y - p1.Y * p2.X; }
    static float Distance(const CCPoint& p1, const CCPoint& p2) { return (p1 - p2).Length(); }
    static CCPoint Midpoint(const CCPoint& p1, const CCPoint& p2) { return (p1 + p2) * 0.5f; }
    static CCPoint Perp(const CCPoint& p) { return {-p.Y, p.X}; }
    static CCPoint PerpendicularCounterClockwise(const CCPoint& v) { return {-v.Y, v.X}; }
    static CCPoint PerpendicularClockwise(const CCPoint& v) { return {v.Y, -v.X}; }
    static CCPoint Project(const CCPoint& p, const CCPoint& q) { return q * (Dot(p, q) / Dot(q, q)); }
    /// `p2` is read as a cosine and sine pair.
    static CCPoint Rotate(const CCPoint& p1, const CCPoint& p2) {
        return {p1.X * p2.X - p1.Y * p2.Y, p1.X * p2.Y + p1.Y * p2.X};
    }
    static CCPoint Unrotate(const CCPoint& p1, const CCPoint& p2) {
        return {p1.X * p2.X + p1.Y * p2.Y, p1.Y * p2.X - p1.X * p2.Y};
    }
    /// Counter-clockwise about the pivot.
    static CCPoint RotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle);
    static CCPoint ForAngle(float a);
    static float ToAngle(const CCPoint& v);
    /// 0 when the angle is too small to tell.
    static float AngleSigned(const CCPoint& a, const CCPoint& b);
    /// The bounds may be given in either order.
    static float Clamp(float value, float min_inclusive, float max_inclusive);
    static CCPoint Clamp(const CCPoint& p, const CCPoint& from, const CCPoint& to);

    /// Whether the lines through A-B and C-D meet; S runs along A-B and T along C-D. On coinciding lines
    /// S and T are left undivided.
    static bool LineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D,
                              float& S, float& T);
    /// Segments on one line intersect only where they overlap.
    static bool SegmentIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D);
    static CCPoint IntersectPoint(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D);

    /// Reads the two numbers of the text form, or of "x, y". Throws `FormatError` otherwise.
    static CCPoint Parse(std::string_view text);

    operator CCVector2() const { return {X, Y}; }
    operator CCVector3() const { return {X, Y, 0}; }
};

/// A rectangle from its lower left corner. All four edges belong to it.
struct ZQ_CLASS CCRect {
    CCPoint Origin;
    CCSize Size;

    ZQ_PROPERTY static CCRect Zero() { return {}; }

    CCRect() = default;
    CCRect(float x, float y, float width, float height) : Origin(x, y), Size(width, height) {}
    explicit CCRect(const CCSize& size) : Size(size) {}

    ZQ_PROPERTY float MinX() const { return Origin.X; }
    ZQ_PROPERTY float MidX() const { return Origin.X + Size.Width * 0.5f; }
    ZQ_PROPERTY float MaxX() const { return Origin.X + Size.Width; }
    ZQ_PROPERTY float MinY() const { return Origin.Y; }
    ZQ_PROPERTY float MidY() const { return Origin.Y + Size.Height * 0.5f; }
    ZQ_PROPERTY float MaxY() const { return Origin.Y + Size.Height; }
    ZQ_PROPERTY CCPoint Center() const { return {MidX(), MidY()}; }
    ZQ_PROPERTY CCPoint UpperRight() const { return {MaxX(), MaxY()}; }
    ZQ_PROPERTY CCPoint LowerLeft() const { return Origin; }
    ZQ_PROPERTY CCRect InvertedSize() const { return {Origin.X, Origin.Y, Size.Height, Size.Width}; }

    CCRect Union(const CCRect& rect) const;
    /// Touching edges intersect.
    bool IntersectsRect(const CCRect& rect) const { return IntersetsRect(*this, rect); }
    static bool IntersetsRect(const CCRect& rectA, const CCRect& rectB);
    /// `Zero` when they do not intersect.
    CCRect Intersection(const CCRect& rect) const;

    bool ContainsPoint(const CCPoint& point) const { return ContainsPoint(point.X, point.Y); }
    bool ContainsPoint(float x, float y) const {
        return x >= MinX() && x <= MaxX() && y >= MinY() && y <= MaxY();
    }
    /// Tests a coordinate that is not a number as 0, and leaves 0 in the caller's point.
    static bool ContainsPoint(const CCRect& rect, CCPoint& point);

    static bool Equal(const CCRect& rect1, const CCRect& rect2) { return rect1 == rect2; }
    bool operator==(const CCRect& other) const { return Origin == other.Origin && Size == other.Size; }
    bool operator!=(const CCRect& other) const { return !(*this == other); }
    bool Equals(const CCRect& other) const { return *this == other; }
    int GetHashCode() const;

    /// "CCRect : (x={0}, y={1}, width={2}, height={3})".
    std::string ToString() const;
    /// Reads the four numbers of the text form, or of "x, y, width, height". Throws `FormatError` otherwise.
    static CCRect Parse(std::string_view text);
};

} // namespace ZqAction
