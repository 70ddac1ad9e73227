#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

/// Cycles of an animation that one step reaches into, at most this many: a script's time or speed can make a
/// step of millions of cycles, whose events cannot all be raised. The last ones are kept.
inline constexpr int MaxCyclesAStep = 64;

/// The cycles that the times from..to touch, as whole counts of `cycle` from 0: `first` and how many.
struct CycleSpan {
    double first = 0;
    int count = 0;

    /// Where cycle `index` of the span starts.
    float Start(int index, float cycle) const { return static_cast<float>((first + index) * cycle); }
};

inline CycleSpan CyclesBetween(float from, float to, float cycle) {
    if (!(cycle > 0) || !std::isfinite(from) || !std::isfinite(to) || to < from) {
        return {};
    }
    const double first = std::floor(static_cast<double>(from) / cycle);
    const double last = std::floor(static_cast<double>(to) / cycle);
    const double kept = std::max(first, last - (MaxCyclesAStep - 1));
    return {kept, static_cast<int>(last - kept) + 1};
}

} // namespace Engine
