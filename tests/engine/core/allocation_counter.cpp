// Replaces the global allocation functions with counting versions over malloc and free.
#include "tests/engine/core/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

// Per thread, so work on another thread cannot disturb a test's figure.
thread_local size_t allocations = 0;

void* allocate(size_t size) {
    ++allocations;
    // malloc(0) may return null, which would look like exhausted memory; one byte avoids that.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t size) {
    return allocate(size);
}
void* operator new[](size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}

namespace scene_tests {

// The total is never reset: read it before and after, and compare the difference.
size_t allocationCount() {
    return allocations;
}

}  // namespace scene_tests
