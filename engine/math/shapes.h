/*
 * Provides a flat rectangle, a box along the axes and a ray. `Rect` stores a corner and a size,
 * while `Bounds` stores its center and full size, and both derive their limits on demand. `Bounds`
 * grows by going to minimum and maximum and back. None of them checks its fields, so sizes may be
 * negative.
 */
#pragma once

#include "math/vector.h"

namespace Engine {

/// A rectangle from its lower left corner.
struct ZQ_CLASS Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    // Swapped corners give a negative size, and such a rectangle contains no point.
    static Rect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    ZQ_PROPERTY float XMax() const { return x + width; }
    ZQ_PROPERTY float YMax() const { return y + height; }
    ZQ_PROPERTY Vector2 Min() const { return {x, y}; }
    ZQ_PROPERTY Vector2 Max() const { return {XMax(), YMax()}; }
    ZQ_PROPERTY Vector2 Size() const { return {width, height}; }
    ZQ_PROPERTY Vector2 Center() const { return Min() + Size() / 2; }

    /// The upper and right edges lie outside.
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax();
    }
    bool Overlaps(Rect other) const {
        // Strict comparisons, so rectangles that only share an edge do not overlap.
        return other.XMax() > x && other.x < XMax() && other.YMax() > y && other.y < YMax();
    }

    bool operator==(const Rect&) const = default;
};

/// A box along the axes.
struct ZQ_CLASS Bounds {
    Vector3 center;
    Vector3 size;

    // A default box is a point at the origin, not an empty set. Growing it keeps the origin
    // inside, so start from a first point instead.
    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center, Vector3 size) : center(center), size(size) {}
    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) / 2, max - min}; }

    // Half the size, the distance from the center to each face.
    ZQ_PROPERTY Vector3 Extents() const { return size / 2; }
    ZQ_PROPERTY Vector3 Min() const { return center - Extents(); }
    ZQ_PROPERTY Vector3 Max() const { return center + Extents(); }

    /// Grows to hold the point or box.
    void Encapsulate(Vector3 point) { Encapsulate(Bounds(point, {})); }
    // Growing (0, 0, 0) with size 2 by the point (3, 0, 0) spans x from -1 to 3, so the center
    // moves to x = 1 and the width becomes 4.
    void Encapsulate(Bounds other) {
        *this = FromMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
    }

    bool operator==(const Bounds&) const = default;
};

// The constructor scales the direction to length 1, so that `GetPoint` measures true distance.
// Writing the field directly skips this.
struct ZQ_CLASS Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    Ray() = default;
    // A direction too short to normalize becomes zero, and `GetPoint` then stays at the origin.
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.Normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
