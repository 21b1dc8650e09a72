// Runs the real game without a window: launches the application on the headless backend, pumps a
// number of 1/60 s frames over the virtual clock, then shuts down so the game's exit runs.
//
//   tandrelle-headless [--asset-dir DIR]... [--frames N] [--data-dir DIR] [--seed N]
//
// Asset folders given on the command line are searched first, then "assets" next to the program,
// or the build's asset folder when there is none.
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "game/host/app_delegate.h"

namespace {

struct Options {
    std::vector<std::string> assetDirs;
    long long frames = 600;
    std::string dataDir;
    long long seed = 1700000000;
};

void printUsage(FILE* out) {
    std::fprintf(out,
                 "usage: tandrelle-headless [--asset-dir DIR]... [--frames N] [--data-dir DIR] "
                 "[--seed N]\n");
}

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

// A whole decimal number of at least 0; false for anything else.
bool parseCount(const char* text, long long* out) {
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 0) {
        return false;
    }
    *out = value;
    return true;
}

// Reads the command line into options; prints what is wrong and returns false on a bad one.
bool parseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help") {
            printUsage(stdout);
            std::exit(0);
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "tandrelle-headless: %s needs a value\n", flag.c_str());
            return false;
        }
        const char* value = argv[++i];
        long long number = 0;
        if (flag == "--asset-dir") {
            options->assetDirs.push_back(value);
        } else if (flag == "--data-dir") {
            options->dataDir = value;
        } else if (flag == "--frames" && parseCount(value, &number)) {
            options->frames = number;
        } else if (flag == "--seed" && parseCount(value, &number)) {
            options->seed = number;
        } else {
            std::fprintf(stderr, "tandrelle-headless: bad option %s %s\n", flag.c_str(), value);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, &options)) {
        printUsage(stderr);
        return 2;
    }
    engine::HeadlessOptions headless;
    headless.clockStart = static_cast<double>(options.seed);
    headless.dataDir = options.dataDir;
    headless.assetRoots = options.assetDirs;
    const std::string besideProgram = programDirectory() + "/assets";
    headless.assetRoots.push_back(isDirectory(besideProgram) ? besideProgram
                                                             : std::string(TANDRELLE_ASSET_DIR));

    engine::HeadlessPlatform platform(headless);
    platform.launch(std::make_unique<AppDelegate>());
    long long frame = 0;
    while (frame < options.frames && platform.step()) {
        ++frame;
    }
    platform.shutdown();
    std::printf("tandrelle-headless: %lld frames\n", frame);
    return 0;
}
