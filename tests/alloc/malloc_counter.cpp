// The allocator functions, defined in the program itself so that every library it loads calls
// them; each forwards to the C library's own implementation after counting. Only the thread that
// asked counts: the store's writer thread and the audio threads run beside the frames.
#include "tests/alloc/malloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Initial-exec TLS in the program: reading it never allocates.
thread_local bool counting = false;
thread_local size_t count = 0;
// With MALLOC_COUNTER_TRACE set, the first counted allocations are written to stderr with their
// stack traces (backtrace_symbols_fd writes without allocating).
constexpr size_t kTraced = 6;
const bool tracing = std::getenv("MALLOC_COUNTER_TRACE") != nullptr;
thread_local bool inTrace = false;

void noteAllocation() {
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

#include "tests/alloc/allocator_entry_points.h"
