// Runs the real game without a window: launches the application on the headless backend, delivers
// a script of touches, keys and native calls frame by frame over the virtual clock, writes the
// game's events as a trace, then shuts down so the game's exit runs (and the profile is saved).
// With --autoplay it plays a range of levels itself instead of a script (autoplay.h), with --soak
// it plays at random through every screen (soak.h).
//
//   tandrelle-headless [--frames N] [--seed N] [--data-dir DIR] [--set-store KEY=VALUE]...
//                      [--dump-store] [--asset-dir DIR]... [--script FILE|-] [--trace FILE|-]
//                      [--screenshot FRAME:FILE]...
//                      [--autoplay FIRST-LAST|beyond:N-M|daily:YYYY-MM-DD] [--soak EVENTS]
//                      [--window WxH] [--today YYYY-MM-DD]
//                      [--dump-level beyond:N|daily:YYYY-MM-DD FILE]
//
// Exit codes: 0 after a run, 2 for a bad command line, script, asset folder or trace file (one
// that cannot be opened, or written to the end), 1 when the data folder cannot be written or the
// run's progress could not be saved in it, 3 when a run ended without writing every screenshot
// asked for, 4 when the autoplayer lost a level, 5 when a level it was to play failed to load, 6
// when the game ended before a soak had delivered its events, 7 when --dump-level could not make
// the level or write its file. Unsaved progress outranks a broken trace, and both outrank the run's
// own outcome.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "apps/headless/autoplay.h"
#include "apps/headless/data_dir.h"
#include "apps/headless/level_dump.h"
#include "apps/headless/options.h"
#include "apps/headless/runner.h"
#include "apps/headless/script.h"
#include "apps/headless/soak.h"
#include "apps/trace/trace_writer.h"
#include "game/media/java_bridge.h"

namespace {

constexpr int kTraceFailed = 2;

bool isDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Reads the script named by path ("-" for standard input); false with a message on failure. A
// folder opens like a file but reads as nothing, so it is refused by name.
bool loadScript(const std::string& path, std::vector<ScriptEvent>* events) {
    if (path.empty()) {
        return true;
    }
    std::ifstream file;
    if (path != "-") {
        if (isDirectory(path)) {
            std::fprintf(stderr, "tandrelle-headless: the script %s is a folder, not a file\n",
                         path.c_str());
            return false;
        }
        file.open(path);
        if (!file) {
            std::fprintf(stderr, "tandrelle-headless: cannot read the script %s: %s\n",
                         path.c_str(), std::strerror(errno));
            return false;
        }
    }
    std::istream& in = path == "-" ? std::cin : file;
    std::string error;
    if (!parseScript(in, events, &error)) {
        std::fprintf(stderr, "tandrelle-headless: script %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    if (in.bad()) {
        std::fprintf(stderr, "tandrelle-headless: cannot read the script %s\n", path.c_str());
        return false;
    }
    return true;
}

// Every asset folder asked for exists; false with a message for the first that does not.
bool assetDirsExist(const std::vector<std::string>& dirs) {
    for (const std::string& dir : dirs) {
        if (!isDirectory(dir)) {
            std::fprintf(stderr, "tandrelle-headless: the asset folder %s does not exist\n",
                         dir.c_str());
            return false;
        }
    }
    return true;
}

// The exit code once the run is over: a trace that is not whole turns the run's own outcome into
// a trace failure, unless the progress was lost, which matters more.
int afterTraceClosed(int runCode) {
    const bool traced = trace_writer::close();
    return traced || runCode == kProgressNotSaved ? runCode : kTraceFailed;
}

}  // namespace

int main(int argc, char** argv) {
    setJavaBridge(kNoJavaVmBridge);
    Options options;
    bool helpOnly = false;
    if (!parseOptions(argc, argv, &options, &helpOnly)) {
        printUsage(stderr);
        return 2;
    }
    if (helpOnly) {
        printUsage(stdout);
        return 0;
    }
    if (!options.dumpLevelPath.empty()) {
        return dumpGeneratedLevel(options.dumpLevel, options.dumpLevelPath);
    }
    std::vector<ScriptEvent> events;
    if (!assetDirsExist(options.assetDirs) || !loadScript(options.scriptPath, &events)) {
        return 2;
    }
    const DataDir dataDir(options.dataDir);
    if (dataDir.path().empty() || !dataDir.write(options.storeWrites)) {
        return kProgressNotSaved;
    }
    if (!options.tracePath.empty() && !trace_writer::open(options.tracePath)) {
        return kTraceFailed;
    }
    if (options.autoplayFirst > 0) {
        return afterTraceClosed(runAutoplay(options, dataDir));
    }
    if (options.soakEvents > 0) {
        return afterTraceClosed(runSoak(options, dataDir));
    }
    const RunResult run = runGame(options, dataDir.path(), events);
    const int code = !run.progressSaved ? kProgressNotSaved : run.screenshotsWritten ? 0 : 3;
    // With the trace on standard output this line would break its one-object-a-line form.
    if (options.tracePath != "-") {
        std::printf("tandrelle-headless: %lld frames\n", run.frames);
    }
    return afterTraceClosed(code);
}
