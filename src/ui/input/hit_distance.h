#pragma once

#include "runtime/numbers.h"

namespace ZqFrame {

/// Hit distances in steps of 1/10000 unit, so that nearly equal distances rank as equal and the next
/// criterion decides. A distance beyond the step count's range keeps its nearest limit, and NaN becomes 0.
inline float QuantizeHitDistance(float distance) {
    constexpr float StepsPerUnit = 10000;
    return static_cast<float>(Engine::TruncateTo<long long>(distance * StepsPerUnit));
}

} // namespace ZqFrame
