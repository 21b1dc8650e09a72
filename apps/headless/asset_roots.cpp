// The built-in asset folder of the headless program.
#include "apps/headless/asset_roots.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace {

bool isDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder holding this program, from /proc; empty when it cannot be read.
std::string programDirectory() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) {
        return "";
    }
    path[length] = '\0';
    char* slash = std::strrchr(path, '/');
    return slash != nullptr ? std::string(path, slash) : "";
}

}  // namespace

std::string builtAssetDir() {
    const std::string besideProgram = programDirectory() + "/assets";
    return isDirectory(besideProgram) ? besideProgram : std::string(TANDRELLE_ASSET_DIR);
}
