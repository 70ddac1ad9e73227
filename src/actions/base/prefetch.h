#pragma once

#include <cstddef>

namespace ZqAction::Detail {

/// Asks the processor for the cache lines of an object that a pass is about to read.
template <std::size_t Bytes>
void PrefetchLines(const void* object) {
    if (!object) {
        return;
    }
    for (std::size_t offset = 0; offset < Bytes; offset += 64) {
        __builtin_prefetch(static_cast<const char*>(object) + offset);
    }
}

} // namespace ZqAction::Detail
