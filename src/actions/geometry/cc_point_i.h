#pragma once

#include "actions/geometry/cc_geometry.h"

namespace ZqAction {

/// An integer point.
struct ZQ_CLASS CCPointI {
    int X = 0;
    int Y = 0;

    CCPointI() = default;
    CCPointI(int x, int y) : X(x), Y(y) {}

    /// Truncated toward zero.
    int Distance(const CCPointI& p) const;
    int DistanceSQ(const CCPointI& p) const;
    bool Equals(const CCPointI& p) const { return *this == p; }

    operator CCPoint() const { return {static_cast<float>(X), static_cast<float>(Y)}; }

    bool operator==(const CCPointI& other) const { return X == other.X && Y == other.Y; }
    bool operator!=(const CCPointI& other) const { return !(*this == other); }
    CCPointI operator+(const CCPointI& other) const { return {X + other.X, Y + other.Y}; }
    CCPointI operator-(const CCPointI& other) const { return {X - other.X, Y - other.Y}; }
    CCPointI operator-() const { return {-X, -Y}; }
    CCPointI operator+() const { return *this; }
};

/// An integer size.
struct ZQ_CLASS CCSizeI {
    int Width = 0;
    int Height = 0;

    CCSizeI() = default;
    CCSizeI(int width, int height) : Width(width), Height(height) {}

    operator CCSize() const { return {static_cast<float>(Width), static_cast<float>(Height)}; }
};

} // namespace ZqAction
