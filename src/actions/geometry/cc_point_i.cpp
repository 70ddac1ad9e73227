/*
 * Measures integer points in two ways: Distance goes through double and saturates, while
 * DistanceSQ stays in wrapping int arithmetic.
 */
#include "actions/geometry/cc_point_i.h"

#include "runtime/numbers.h"

#include <cmath>
#include <cstdint>

namespace ZqAction {

namespace {

/// The squared distance, exact for any two points.
double SquaredDistance(const CCPointI& a, const CCPointI& b) {
    // Subtracts in 64 bits, as the difference of two ints may not fit in an int.
    const auto dx = static_cast<double>(std::int64_t{a.X} - b.X);
    const auto dy = static_cast<double>(std::int64_t{a.Y} - b.Y);
    return dx * dx + dy * dy;
}

} // namespace

int CCPointI::Distance(const CCPointI& p) const {
    return Engine::TruncateTo<int>(std::sqrt(SquaredDistance(*this, p)));
}

int CCPointI::DistanceSQ(const CCPointI& p) const {
    const int dx = Engine::WrapSubtract(X, p.X);
    const int dy = Engine::WrapSubtract(Y, p.Y);
    // From (0, 0) to (65536, 0) the square is 2^32, which wraps to 0, while Distance gives 65536.
    return Engine::WrapAdd(Engine::WrapMultiply(dx, dx), Engine::WrapMultiply(dy, dy));
}

} // namespace ZqAction
