#pragma once

#include <cstddef>
#include <functional>

namespace Testing {

/// How often the calling thread asks `operator new` for memory while `work` runs. Under a sanitizer, which
/// keeps `operator new` for itself, every `malloc` counts too, the GL driver's among them.
int CountAllocations(const std::function<void()>& work);

/// The largest block of memory that the calling thread asks for while `work` runs, in bytes, counted as
/// `CountAllocations` counts.
std::size_t LargestAllocation(const std::function<void()>& work);

/// Under a sanitizer, which keeps `operator new` for itself, the count takes every `malloc` of the thread,
/// those of C libraries such as the mixer and the GL driver among them; work that calls into them can only be
/// counted without the sanitizers.
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool CountsOnlyCppAllocations = false;
#else
inline constexpr bool CountsOnlyCppAllocations = true;
#endif

} // namespace Testing
