#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Bench {

struct Comparison {
    double ours;
    double baseline;
    std::string unit = "ns";
    /// A baseline that this measure was held against before, reported beside the current one for a while.
    std::optional<double> formerBaseline = std::nullopt;
};

/// Before main(): `const bool registered = Bench::Register("tick", MeasureTick);`.
/// Each measure runs in a process of its own, at a fixed frame step and with a scratch data folder.
bool Register(std::string name, std::function<Comparison()> measure);

/// Times the two sides in turns, and answers each side's best time per item. A former baseline, when given,
/// is timed in the same turns.
Comparison Compare(int itemsPerRun, const std::function<void()>& ours, const std::function<void()>& baseline,
                   const std::function<void()>& formerBaseline = nullptr);

} // namespace Bench
