// Loaded into the desktop program with LD_PRELOAD: once the file named by TANDRELLE_HANG_FLAG
// exists, the next frame never returns (its buffer swap blocks for good, as a decoder spinning on
// a crafted file did), so that a test can check that an exit signal still saves and ends the
// program. The program needs no change: glfwSwapBuffers is wrapped here.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

extern "C" void glfwSwapBuffers(void* window) {
    using Swap = void (*)(void*);
    static const Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glfwSwapBuffers"));
    static const char* const flag = std::getenv("TANDRELLE_HANG_FLAG");
    if (flag != nullptr && access(flag, F_OK) == 0) {
        // A handled signal ends pause(); the frame still does not return.
        for (;;) {
            pause();
        }
    }
    real(window);
}
