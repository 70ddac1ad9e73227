/*
 * Counts each thread's memory requests: the sanitizer's hook or the replaced `operator new` feeds
 * `Count`, and the two measuring functions read its thread-local totals around a piece of work.
 */
#include "support/allocations.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

namespace {

thread_local int allocationCount = 0;
thread_local std::size_t largestAllocation = 0;

void Count(std::size_t size) {
    ++allocationCount;
    largestAllocation = std::max(largestAllocation, size);
}

} // namespace

#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)

// A sanitizer keeps its own operator new, and reports each allocation here.
extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t size) {
    Count(size);
}

#else

void* operator new(std::size_t size) {
    Count(size);
    if (void* memory = std::malloc(size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

#endif

int Testing::CountAllocations(const std::function<void()>& work) {
    // The counter is never reset, so measurements can nest.
    const int before = allocationCount;
    work();
    return allocationCount - before;
}

std::size_t Testing::LargestAllocation(const std::function<void()>& work) {
    // The maximum restarts at zero for the work and is merged with the earlier one afterwards:
    // with 64 before and 16 during the work, the answer is 16 and 64 stays.
    const std::size_t before = std::exchange(largestAllocation, 0);
    work();
    const std::size_t largest = largestAllocation;
    largestAllocation = std::max(before, largest);
    return largest;
}
