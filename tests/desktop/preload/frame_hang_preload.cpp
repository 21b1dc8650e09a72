// Loaded into the desktop program with LD_PRELOAD: once the file named by TANDRELLE_HANG_FLAG
// exists, the next frame never returns (its event poll blocks for good, as a decoder spinning on
// a crafted file did), so that a test can check that an exit signal still saves and ends the
// program. The program needs no change: glfwPollEvents, which every frame calls once (a frame
// whose picture did not change presents nothing), is wrapped here.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

extern "C" void glfwPollEvents() {
    using Poll = void (*)();
    static const Poll real = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "glfwPollEvents"));
    static const char* const flag = std::getenv("TANDRELLE_HANG_FLAG");
    if (flag != nullptr && access(flag, F_OK) == 0) {
        // A handled signal ends pause(); the frame still does not return.
        for (;;) {
            pause();
        }
    }
    real();
}
