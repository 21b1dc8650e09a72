// Running the bench's own program again, through /proc/self/exe.
#include "bench/own_process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

// Starts the running executable as a child that shares this process's environment and standard
// output, then blocks until it ends, so callers flush their own buffered output first.
extern char** environ;

int runInOwnProcess(char* program, const char* flag, const char* what) {
    // posix_spawn takes non-const argument strings, so the flag is copied into a writable one.
    std::string argument(flag);
    char* argv[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0) {
        std::printf("the %s run could not start\n", what);
        return 1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    // An exit status such as 77 passes through unchanged; a child killed by a signal has none and
    // counts as 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
