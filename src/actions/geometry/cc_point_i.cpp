#include "actions/geometry/cc_point_i.h"

#include "runtime/numbers.h"

#include <cmath>

namespace ZqAction {

int CCPointI::Distance(const CCPointI& p) const {
    return Engine::TruncateTo<int>(std::sqrt(static_cast<double>(DistanceSQ(p))));
}

int CCPointI::DistanceSQ(const CCPointI& p) const {
    const int dx = X - p.X;
    const int dy = Y - p.Y;
    return dx * dx + dy * dy;
}

} // namespace ZqAction
