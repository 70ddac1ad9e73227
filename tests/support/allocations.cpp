#include "support/allocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local int allocationCount = 0;

} // namespace

#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)

// A sanitizer keeps its own operator new, and reports each allocation here.
extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t) {
    ++allocationCount;
}

#else

void* operator new(std::size_t size) {
    ++allocationCount;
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
    const int before = allocationCount;
    work();
    return allocationCount - before;
}
