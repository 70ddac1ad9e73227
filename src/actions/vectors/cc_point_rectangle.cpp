/*
 * Holds the longer operations of the integer point and rectangle: combining, growing, moving and
 * printing. Sizes are rebuilt from edges with wrapping arithmetic, and the float forms truncate
 * and then hand over to the int forms.
 */
#include "actions/vectors/cc_point_rectangle.h"

#include "runtime/numbers.h"

#include <algorithm>

namespace ZqAction {

Point Point::operator/(const Point& other) const {
    return {Engine::Divide(X, other.X), Engine::Divide(Y, other.Y)};
}

std::string Point::ToString() const {
    return Engine::Format("{{X:{0} Y:{1}}}", X, Y);
}

Rectangle Rectangle::Intersect(const Rectangle& value1, const Rectangle& value2) {
    if (!value1.Intersects(value2)) {
        // Rectangles that merely touch also end here, with the all-zero rectangle and not a
        // zero-width strip at the shared edge.
        return Empty();
    }
    const int left = std::max(value1.X, value2.X);
    const int top = std::max(value1.Y, value2.Y);
    // The nearer far edge minus the shared start: spans 0 to 10 and 6 to 20 give left 6 and width
    // 4.
    return {left, top, Engine::WrapSubtract(std::min(value1.Right(), value2.Right()), left),
            Engine::WrapSubtract(std::min(value1.Bottom(), value2.Bottom()), top)};
}

Rectangle Rectangle::Union(const Rectangle& value1, const Rectangle& value2) {
    const int left = std::min(value1.X, value2.X);
    const int top = std::min(value1.Y, value2.Y);
    // A rectangle of no size still counts by its position, so a union with Empty() stretches to
    // take in the origin.
    return {left, top, Engine::WrapSubtract(std::max(value1.Right(), value2.Right()), left),
            Engine::WrapSubtract(std::max(value1.Bottom(), value2.Bottom()), top)};
}

void Rectangle::Inflate(int horizontalAmount, int verticalAmount) {
    // The position moves back by the amount and the size grows by twice it, which keeps the
    // centre: X 10, Width 20 inflated by 3 becomes X 7, Width 26. Negative amounts shrink, and the
    // size may drop below zero.
    X = Engine::WrapSubtract(X, horizontalAmount);
    Y = Engine::WrapSubtract(Y, verticalAmount);
    Width = Engine::WrapAdd(Width, Engine::WrapMultiply(horizontalAmount, 2));
    Height = Engine::WrapAdd(Height, Engine::WrapMultiply(verticalAmount, 2));
}

void Rectangle::Inflate(float horizontalAmount, float verticalAmount) {
    Inflate(Engine::TruncateTo<int>(horizontalAmount), Engine::TruncateTo<int>(verticalAmount));
}

void Rectangle::Offset(float offsetX, float offsetY) {
    // Truncation happens before the addition, so moving by 0.6 twice moves nothing.
    Offset(Engine::TruncateTo<int>(offsetX), Engine::TruncateTo<int>(offsetY));
}

std::string Rectangle::ToString() const {
    return Engine::Format("{{X:{0} Y:{1} Width:{2} Height:{3}}}", X, Y, Width, Height);
}

} // namespace ZqAction
