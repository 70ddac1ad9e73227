#pragma once

#include <functional>

namespace Testing {

/// How often the calling thread asks `operator new` for memory while `work` runs. Under a sanitizer, which
/// keeps `operator new` for itself, every `malloc` counts too, the GL driver's among them.
int CountAllocations(const std::function<void()>& work);

/// False under a sanitizer, where the count of work that draws includes the driver's own allocations.
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool CountsOnlyOurAllocations = false;
#else
inline constexpr bool CountsOnlyOurAllocations = true;
#endif

} // namespace Testing
