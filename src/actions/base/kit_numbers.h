#pragma once

#include "runtime/numbers.h"

#include <cmath>
#include <cstdint>

namespace ZqAction::Detail {

/// Truncated toward zero, keeping the low 8 bits: 300 becomes 44 and -10 becomes 246.
inline std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(Engine::TruncateTo<std::int64_t>(value) & 0xFF);
}

/// A power taken in double precision from float arguments.
inline float Power(float base, float exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

} // namespace ZqAction::Detail
