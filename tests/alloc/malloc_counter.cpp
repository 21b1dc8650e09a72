// The allocator functions, defined in the program itself so that every library it loads calls
// them; each forwards to the C library's own implementation after counting. Only the thread that
// asked counts: the store's writer thread and the audio threads run beside the frames.
#include "tests/alloc/malloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

namespace {

// Initial-exec TLS in the program: reading it never allocates.
thread_local bool counting = false;
thread_local size_t count = 0;
// With MALLOC_COUNTER_TRACE set, the first counted allocations are written to stderr with their
// stack traces (backtrace_symbols_fd writes without allocating).
constexpr size_t kTraced = 6;
const bool tracing = std::getenv("MALLOC_COUNTER_TRACE") != nullptr;
thread_local bool inTrace = false;

void note() {
    if (!counting || inTrace) {
        return;
    }
    ++count;
    if (tracing && count <= kTraced) {
        inTrace = true;
        void* frames[20];
        const int depth = backtrace(frames, 20);
        std::fprintf(stderr, "-- allocation %zu of the counted frame:\n", count);
        backtrace_symbols_fd(frames, depth, STDERR_FILENO);
        inTrace = false;
    }
}

}  // namespace

namespace malloc_counter {

void start() {
    if (tracing) {
        // The first backtrace loads the unwinder; that is not the frame's.
        void* frame[1];
        inTrace = true;
        backtrace(frame, 1);
        inTrace = false;
    }
    count = 0;
    counting = true;
}

size_t stop() {
    counting = false;
    return count;
}

}  // namespace malloc_counter

extern "C" {

void* malloc(size_t size) {
    note();
    return __libc_malloc(size);
}

void* calloc(size_t n, size_t size) {
    note();
    return __libc_calloc(n, size);
}

void* realloc(void* p, size_t size) {
    note();
    return __libc_realloc(p, size);
}

void free(void* p) {
    __libc_free(p);
}

void* memalign(size_t alignment, size_t size) {
    note();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    note();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
    note();
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr) {
        return ENOMEM;
    }
    *out = p;
    return 0;
}

}  // extern "C"
