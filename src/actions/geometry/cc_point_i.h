#pragma once

#include "actions/geometry/cc_geometry.h"
#include "runtime/numbers.h"

namespace ZqAction {

/// An integer point. Its arithmetic wraps around at the ends of the int range.
struct ZQ_CLASS CCPointI {
    int X = 0;
    int Y = 0;

    CCPointI() = default;
    CCPointI(int x, int y) : X(x), Y(y) {}

    /// Truncated toward zero; a distance beyond the int range gives its largest value.
    int Distance(const CCPointI& p) const;
    /// Wraps around when the sum does not fit in an int.
    int DistanceSQ(const CCPointI& p) const;
    bool Equals(const CCPointI& p) const { return *this == p; }

    operator CCPoint() const { return {static_cast<float>(X), static_cast<float>(Y)}; }

    bool operator==(const CCPointI& other) const { return X == other.X && Y == other.Y; }
    bool operator!=(const CCPointI& other) const { return !(*this == other); }
    CCPointI operator+(const CCPointI& other) const {
        return {Engine::WrapAdd(X, other.X), Engine::WrapAdd(Y, other.Y)};
    }
    CCPointI operator-(const CCPointI& other) const {
        return {Engine::WrapSubtract(X, other.X), Engine::WrapSubtract(Y, other.Y)};
    }
    CCPointI operator-() const { return {Engine::WrapSubtract(0, X), Engine::WrapSubtract(0, Y)}; }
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
