/*
 * Reads the /proc link to the running executable and cuts the path before its last slash, leaving
 * the folder without a trailing one.
 */
#include "engine/assets/program_directory.h"

#include <unistd.h>

#include <cstring>

namespace engine {

std::string programDirectory() {
    char path[4096];
    // readlink writes no terminator, so one byte is held back for it.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) {
        return "";
    }
    path[length] = '\0';
    char* slash = std::strrchr(path, '/');
    return slash != nullptr ? std::string(path, slash) : "";
}

}  // namespace engine
