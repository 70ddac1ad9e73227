#pragma once

namespace ZqFrame {

/// Hit distances in steps of 1/10000 unit, so that nearly equal distances rank as equal and the next
/// criterion decides.
inline float QuantizeHitDistance(float distance) {
    constexpr float StepsPerUnit = 10000;
    return static_cast<float>(static_cast<long long>(distance * StepsPerUnit));
}

} // namespace ZqFrame
