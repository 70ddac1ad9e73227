/*
 * Keeps a count per type in two parallel vectors: the number at a position in `s_Counters` belongs
 * to the type at the same position in `s_CountersType`. Types are told apart by address.
 */
#include "debug/views/object_counter.h"

#include <algorithm>
#include <numeric>

namespace ZqFrame {

void ObjectCounter::AddInstance(const Engine::Type& type) {
    if (!s_Active) {
        return;
    }
    const auto found = std::ranges::find(s_CountersType, &type);
    if (found == s_CountersType.end()) {
        // Both vectors must grow together, or later positions would name the wrong count.
        s_CountersType.push_back(&type);
        s_Counters.push_back(1);
        return;
    }
    ++s_Counters[static_cast<std::size_t>(found - s_CountersType.begin())];
}

void ObjectCounter::RemoveInstance(const Engine::Type& type) {
    if (!s_Active) {
        return;
    }
    const auto found = std::ranges::find(s_CountersType, &type);
    // An unknown type is ignored; a known one keeps its entry even at 0.
    if (found != s_CountersType.end()) {
        --s_Counters[static_cast<std::size_t>(found - s_CountersType.begin())];
    }
}

std::int32_t ObjectCounter::GetObjectCount() {
    return std::accumulate(s_Counters.begin(), s_Counters.end(), std::int32_t{0});
}

} // namespace ZqFrame
