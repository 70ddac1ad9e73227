#pragma once

#include <functional>

namespace Testing {

/// How often the calling thread asks `operator new` for memory while `work` runs.
int CountAllocations(const std::function<void()>& work);

} // namespace Testing
