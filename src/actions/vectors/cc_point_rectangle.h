/*
 * Integer points and rectangles as plain values for 2D bounds. A rectangle stores only its corner
 * and size; the far edges and the centre are computed from these on each call and so cannot go
 * stale. The containment and intersection tests go through Right and Bottom, so both the exclusive
 * far edges and the wrap-around of a sum reach every one of them. Moving or growing by floats ends
 * in integer steps, while testing a float position compares it without truncation.
 */
#pragma once

#include "actions/vectors/cc_vectors.h"
#include "runtime/numbers.h"

namespace ZqAction {

/// An integer point. Its arithmetic wraps around, as does that of `Rectangle`.
struct ZQ_CLASS Point {
    int X = 0;
    int Y = 0;

    ZQ_PROPERTY static Point Zero() { return {}; }

    Point() = default;
    Point(int x, int y) : X(x), Y(y) {}
    // Explicit, so that a lone int is not silently taken for a point with equal coordinates.
    explicit Point(int value) : X(value), Y(value) {}

    CCVector2 ToVector2() const { return {static_cast<float>(X), static_cast<float>(Y)}; }

    Point operator+(const Point& other) const {
        return {Engine::WrapAdd(X, other.X), Engine::WrapAdd(Y, other.Y)};
    }
    Point operator-(const Point& other) const {
        return {Engine::WrapSubtract(X, other.X), Engine::WrapSubtract(Y, other.Y)};
    }
    // Multiplies component by component; this is not a dot product.
    Point operator*(const Point& other) const {
        return {Engine::WrapMultiply(X, other.X), Engine::WrapMultiply(Y, other.Y)};
    }
    /// Throws for a zero component.
    Point operator/(const Point& other) const;
    bool operator==(const Point& other) const { return X == other.X && Y == other.Y; }
    bool operator!=(const Point& other) const { return !(*this == other); }
    bool Equals(const Point& other) const { return *this == other; }
    /// False for nothing or a value of another type.
    bool Equals(const Engine::Value& other) const { return other.Is<Point>() && other.As<Point>() == *this; }
    // Equal points hash alike, as equality needs, but swapped coordinates collide, and a point
    // with X equal to Y hashes to 0.
    int GetHashCode() const { return X ^ Y; }

    /// "{X:" X " Y:" Y "}".
    std::string ToString() const;
};

/// An integer rectangle whose y grows downwards. Its right and bottom edges lie outside it.
struct ZQ_CLASS Rectangle {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    ZQ_PROPERTY static Rectangle Empty() { return {}; }

    Rectangle() = default;
    Rectangle(int x, int y, int width, int height) : X(x), Y(y), Width(width), Height(height) {}
    Rectangle(const Point& location, const Point& size)
        : X(location.X), Y(location.Y), Width(size.X), Height(size.Y) {}

    ZQ_PROPERTY int Left() const { return X; }
    // The first column past the rectangle: X 10 with Width 5 gives 15. A sum beyond the int range
    // wraps to a negative edge, after which the tests below see the rectangle as ending before it
    // starts.
    ZQ_PROPERTY int Right() const { return Engine::WrapAdd(X, Width); }
    ZQ_PROPERTY int Top() const { return Y; }
    ZQ_PROPERTY int Bottom() const { return Engine::WrapAdd(Y, Height); }
    ZQ_PROPERTY Point Location() const { return {X, Y}; }
    // Moves the rectangle and leaves its size; Right and Bottom follow by themselves.
    ZQ_PROPERTY void SetLocation(const Point& location) {
        X = location.X;
        Y = location.Y;
    }
    ZQ_PROPERTY Point Size() const { return {Width, Height}; }
    ZQ_PROPERTY void SetSize(const Point& size) {
        Width = size.X;
        Height = size.Y;
    }
    ZQ_PROPERTY Point Center() const {
        // Halving an odd size truncates toward zero, so X 10 with Width 5 has its centre at 12.
        return {Engine::WrapAdd(X, Width / 2), Engine::WrapAdd(Y, Height / 2)};
    }
    // True only for the all-zero rectangle. One at (5, 5) with no size is not empty by this test,
    // although it contains no point.
    ZQ_PROPERTY bool IsEmpty() const { return X == 0 && Y == 0 && Width == 0 && Height == 0; }

    // Near edges count and far edges do not, so adjoining rectangles never both claim a point: X
    // 10 with Width 5 holds 10 to 14.
    bool Contains(int x, int y) const { return X <= x && x < Right() && Y <= y && y < Bottom(); }
    // The edges are converted to float for the comparison, so 14.9 lies inside a rectangle ending
    // at 15. A NaN coordinate fails each comparison and gives false.
    bool Contains(float x, float y) const { return X <= x && x < Right() && Y <= y && y < Bottom(); }
    bool Contains(const Point& value) const { return Contains(value.X, value.Y); }
    void Contains(const Point& value, bool& result) const { result = Contains(value); }
    bool Contains(const CCVector2& value) const { return Contains(value.X, value.Y); }
    void Contains(const CCVector2& value, bool& result) const { result = Contains(value); }
    /// Wholly inside; edges may coincide.
    bool Contains(const Rectangle& value) const {
        // Far edges are compared with <=, unlike the point test, because both are exclusive; a
        // rectangle therefore contains itself.
        return X <= value.X && value.Right() <= Right() && Y <= value.Y && value.Bottom() <= Bottom();
    }
    void Contains(const Rectangle& value, bool& result) const { result = Contains(value); }
    /// Touching edges do not intersect.
    bool Intersects(const Rectangle& value) const {
        // All four comparisons are strict, one pair for each axis. A rectangle of zero width still
        // intersects when it lies strictly between the other's sides and the y ranges overlap.
        return value.X < Right() && X < value.Right() && value.Y < Bottom() && Y < value.Bottom();
    }
    void Intersects(const Rectangle& value, bool& result) const { result = Intersects(value); }
    static Rectangle Intersect(const Rectangle& value1, const Rectangle& value2);
    static void Intersect(const Rectangle& value1, const Rectangle& value2, Rectangle& result) {
        // The result is computed in full before it is assigned, so it may be the same object as
        // either input.
        result = Intersect(value1, value2);
    }
    static Rectangle Union(const Rectangle& value1, const Rectangle& value2);
    static void Union(const Rectangle& value1, const Rectangle& value2, Rectangle& result) {
        result = Union(value1, value2);
    }
    void Inflate(int horizontalAmount, int verticalAmount);
    /// Each amount truncated toward zero first.
    void Inflate(float horizontalAmount, float verticalAmount);
    void Offset(int offsetX, int offsetY) {
        X = Engine::WrapAdd(X, offsetX);
        Y = Engine::WrapAdd(Y, offsetY);
    }
    void Offset(float offsetX, float offsetY);
    void Offset(const Point& amount) { Offset(amount.X, amount.Y); }
    // The float components select the truncating overload, whereas a Point goes straight to the
    // integer one.
    void Offset(const CCVector2& amount) { Offset(amount.X, amount.Y); }

    bool operator==(const Rectangle& other) const {
        return X == other.X && Y == other.Y && Width == other.Width && Height == other.Height;
    }
    bool operator!=(const Rectangle& other) const { return !(*this == other); }
    bool Equals(const Rectangle& other) const { return *this == other; }
    /// False for nothing or a value of another type.
    bool Equals(const Engine::Value& other) const {
        return other.Is<Rectangle>() && other.As<Rectangle>() == *this;
    }
    // Combines the same four fields that equality compares, so equal rectangles hash alike; the
    // order of the fields does not matter.
    int GetHashCode() const { return X ^ Y ^ Width ^ Height; }

    /// "{X:" X " Y:" Y " Width:" W " Height:" H "}".
    std::string ToString() const;
};

} // namespace ZqAction
