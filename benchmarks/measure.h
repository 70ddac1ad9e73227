#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Bench {

/// A figure reported beside the baseline, such as one that the measure was held against before.
struct Reference {
    std::string name;
    double value;
};

struct Comparison {
    double ours;
    double baseline;
    std::string unit = "ns";
    std::vector<Reference> references = {};
};

/// Before main(): `const bool registered = Bench::Register("tick", MeasureTick);`.
/// Each measure runs in a process of its own, at a fixed frame step and with a scratch data folder.
bool Register(std::string name, std::function<Comparison()> measure);

/// Times the two sides in turns, and answers each side's best time per item. Named references, when given,
/// are timed in the same turns.
Comparison Compare(int itemsPerRun, const std::function<void()>& ours, const std::function<void()>& baseline,
                   const std::vector<std::pair<std::string, std::function<void()>>>& references = {});

} // namespace Bench
