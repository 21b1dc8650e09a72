// The executable's folder, read from /proc.
#include "apps/desktop/program_dir.h"

#include <unistd.h>

#include <cstring>

std::string programDirectory() {
    char path[4096];
    // readlink writes no terminator, so one byte is kept back for it.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) {
        return "";
    }
    path[length] = '\0';
    char* slash = std::strrchr(path, '/');
    // "/opt/bin/tandrelle" gives "/opt/bin", without the trailing slash.
    return slash != nullptr ? std::string(path, slash) : "";
}
