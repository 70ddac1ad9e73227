#pragma once

#include "actions/geometry/cc_affine_transform.h"
#include "actions/geometry/cc_point_i.h"

#include <climits>

namespace ZqAction {

/// An integer box by its corners. The instance members change it in place.
struct ZQ_CLASS CCBoundingBoxI {
    int MinX = 0;
    int MinY = 0;
    int MaxX = 0;
    int MaxY = 0;

    ZQ_PROPERTY static CCBoundingBoxI Zero() { return {}; }
    /// Empty: the first expansion takes the new bounds.
    ZQ_PROPERTY static CCBoundingBoxI Null() { return {INT_MAX, INT_MAX, INT_MIN, INT_MIN}; }

    CCBoundingBoxI() = default;
    CCBoundingBoxI(int minx, int miny, int maxx, int maxy) : MinX(minx), MinY(miny), MaxX(maxx), MaxY(maxy) {}

    /// Wraps around when a side does not fit in an int, as it does for `Null`.
    ZQ_PROPERTY CCSizeI Size() const {
        return {Engine::WrapSubtract(MaxX, MinX), Engine::WrapSubtract(MaxY, MinY)};
    }

    void ExpandToPoint(int x, int y);
    void ExpandToPoint(const CCPointI& point) { ExpandToPoint(point.X, point.Y); }
    void ExpandToCircle(int x, int y, int radius);
    void ExpandToCircle(const CCPointI& point, int radius) { ExpandToCircle(point.X, point.Y, radius); }
    void ExpandToRect(const CCBoundingBoxI& r);
    bool ContainsPoint(int x, int y) const { return MinX <= x && x <= MaxX && MinY <= y && y <= MaxY; }
    bool Intersects(const CCBoundingBoxI& rect) const {
        return MaxX >= rect.MinX && rect.MaxX >= MinX && MaxY >= rect.MinY && rect.MaxY >= MinY;
    }
    void SetLerp(const CCBoundingBoxI& a, const CCBoundingBoxI& b, float ratio);
    /// The box around the four transformed corners, each coordinate truncated toward zero.
    void Transform(const CCAffineTransform& matrix);

    operator CCRect() const {
        const CCSizeI size = Size();
        return {static_cast<float>(MinX), static_cast<float>(MinY), static_cast<float>(size.Width),
                static_cast<float>(size.Height)};
    }

    bool operator==(const CCBoundingBoxI& other) const {
        return MinX == other.MinX && MinY == other.MinY && MaxX == other.MaxX && MaxY == other.MaxY;
    }
    bool operator!=(const CCBoundingBoxI& other) const { return !(*this == other); }
};

} // namespace ZqAction
