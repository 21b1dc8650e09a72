// Loaded into the desktop program with LD_PRELOAD: counts the C allocations (malloc, calloc,
// realloc, the aligned forms; operator new reaches malloc) that the thread running the frames
// makes between two of its event polls (once a frame, whether or not the frame presents a new
// picture), and on exit writes to the file named by
// TANDRELLE_FRAME_MALLOC_REPORT how many frames were counted after the warm-up and the most
// allocations of any of them. The program needs no change: glfwPollEvents is wrapped here too.
// Allocations made inside the GL driver (Mesa's software driver asks the display server for the
// drawable's size as it draws) or inside OpenAL (queueing the music's buffers) are those
// libraries' own, not the game's or the backend's: not counted.
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <pthread.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The first frames load pictures, glyphs and sounds.
constexpr long kWarmUpFrames = 180;

pthread_t frameThread;
bool frameThreadKnown = false;
size_t count = 0;
long frames = 0;
size_t most = 0;

// With TANDRELLE_FRAME_MALLOC_TRACE set, the first counted allocations after the warm-up are
// written to stderr with their stack traces.
constexpr int kTraced = 12;
int traced = 0;
bool inTrace = false;

// Whether a return address on the stack lies in the GL driver, its GLX and dispatch layers, or
// OpenAL.
bool inDriver(void* const* stack, int depth) {
    for (int i = 0; i < depth; ++i) {
        Dl_info info;
        if (dladdr(stack[i], &info) != 0 && info.dli_fname != nullptr &&
            (std::strstr(info.dli_fname, "_dri.so") != nullptr ||
             std::strstr(info.dli_fname, "libGLX") != nullptr ||
             std::strstr(info.dli_fname, "libGL.so") != nullptr ||
             std::strstr(info.dli_fname, "libopenal") != nullptr)) {
            return true;
        }
    }
    return false;
}

void noteAllocation() {
    if (!frameThreadKnown || inTrace || !pthread_equal(pthread_self(), frameThread)) {
        return;
    }
    inTrace = true;
    void* stack[32];
    const int depth = backtrace(stack, 32);
    const bool driver = inDriver(stack, depth);
    inTrace = false;
    if (driver) {
        return;
    }
    ++count;
    if (frames > kWarmUpFrames && traced < kTraced &&
        std::getenv("TANDRELLE_FRAME_MALLOC_TRACE") != nullptr) {
        inTrace = true;
        ++traced;
        std::fprintf(stderr, "-- frame allocation %d:\n", traced);
        backtrace_symbols_fd(stack, depth, STDERR_FILENO);
        inTrace = false;
    }
}

struct Report {
    ~Report() {
        // Processes that show no frames (a launcher around the program) write nothing.
        const char* path = std::getenv("TANDRELLE_FRAME_MALLOC_REPORT");
        if (path == nullptr || frames == 0) {
            return;
        }
        if (FILE* out = std::fopen(path, "w")) {
            std::fprintf(out, "frames %ld most %zu\n", frames - kWarmUpFrames, most);
            std::fclose(out);
        }
    }
} report;

}  // namespace

#include "tests/alloc/allocator_entry_points.h"

extern "C" {

// A frame ends where the program polls for events: what the thread allocated since the last poll
// is the frame's (the poll itself, the window system's, is not counted).
void glfwPollEvents() {
    using Poll = void (*)();
    static Poll real = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "glfwPollEvents"));
    if (frameThreadKnown && ++frames > kWarmUpFrames && count > most) {
        most = count;
    }
    frameThreadKnown = false;
    real();
    frameThread = pthread_self();
    frameThreadKnown = true;
    count = 0;
}

}  // extern "C"
