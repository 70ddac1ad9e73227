#pragma once

#include "runtime/boxes.h"
#include "runtime/delegate.h"
#include "runtime/value.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace ZqFrame {

/// A sort that keeps equal elements in their order, safe with any comparison: one that contradicts
/// itself, as a script's may, gives some order of the same elements, and one that throws leaves the list as
/// it was.
class ZQ_CLASS ListExtension {
public:
    using Comparison = Engine::Delegate<int(const Engine::Value&, const Engine::Value&)>;

    /// `comparison(a, b)` is negative when a goes first, positive when b does.
    template <class T, class Compare>
    static void StableSort(std::vector<T>& list, Compare comparison);

    /// For a script's list.
    static void StableSort(const Engine::Ref<Engine::List>& list, const Comparison& comparison);

private:
    /// Merges runs of indices bottom-up. It asks each question once and only ever moves within the array,
    /// so no answer can lead it astray.
    template <class Before>
    static std::vector<std::size_t> SortedIndices(std::size_t count, Before before);
};

template <class Before>
std::vector<std::size_t> ListExtension::SortedIndices(std::size_t count, Before before) {
    std::vector<std::size_t> indices(count);
    std::iota(indices.begin(), indices.end(), 0);
    std::vector<std::size_t> merged(count);
    for (std::size_t width = 1; width < count; width *= 2) {
        for (std::size_t start = 0; start < count; start += 2 * width) {
            const std::size_t middle = std::min(start + width, count);
            const std::size_t end = std::min(start + 2 * width, count);
            std::size_t left = start;
            std::size_t right = middle;
            auto out = merged.begin() + static_cast<std::ptrdiff_t>(start);
            while (left < middle && right < end) {
                *out++ = before(indices[right], indices[left]) ? indices[right++] : indices[left++];
            }
            out = std::copy(indices.begin() + static_cast<std::ptrdiff_t>(left),
                            indices.begin() + static_cast<std::ptrdiff_t>(middle), out);
            std::copy(indices.begin() + static_cast<std::ptrdiff_t>(right),
                      indices.begin() + static_cast<std::ptrdiff_t>(end), out);
        }
        indices.swap(merged);
    }
    return indices;
}

template <class T, class Compare>
void ListExtension::StableSort(std::vector<T>& list, Compare comparison) {
    // The comparison sees a copy, so that it may change the list meanwhile without harm.
    const std::vector<T> copy = list;
    const std::vector<std::size_t> order = SortedIndices(copy.size(), [&](std::size_t x, std::size_t y) {
        const int answer = comparison(copy[x], copy[y]);
        return answer != 0 ? answer < 0 : x < y;
    });
    std::vector<T> sorted;
    sorted.reserve(copy.size());
    for (const std::size_t index : order) {
        sorted.push_back(copy[index]);
    }
    list = std::move(sorted);
}

} // namespace ZqFrame

namespace ZqPlugins {

/// The same sort under the plug-ins' name.
class ZQ_CLASS ListExtension {
public:
    template <class T, class Compare>
    static void StableSort(std::vector<T>& list, Compare comparison) {
        ZqFrame::ListExtension::StableSort(list, std::move(comparison));
    }
    static void StableSort(const Engine::Ref<Engine::List>& list,
                           const ZqFrame::ListExtension::Comparison& comparison) {
        ZqFrame::ListExtension::StableSort(list, comparison);
    }
};

} // namespace ZqPlugins
