#pragma once

#include <functional>

namespace Testing {

/// How often the calling thread asks `operator new` for memory while `work` runs. Under a sanitizer, which
/// keeps `operator new` for itself, every `malloc` counts too, the GL driver's among them.
int CountAllocations(const std::function<void()>& work);

} // namespace Testing
