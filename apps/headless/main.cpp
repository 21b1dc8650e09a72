// Runs the real game without a window: launches the application on the headless backend, delivers
// a script of touches, keys and native calls frame by frame over the virtual clock, writes the
// game's events as a trace, then shuts down so the game's exit runs (and the profile is saved).
// With --autoplay it plays a range of levels itself instead of a script (autoplay.h).
//
//   tandrelle-headless [--frames N] [--seed N] [--data-dir DIR] [--set-store KEY=VALUE]...
//                      [--dump-store] [--asset-dir DIR]... [--script FILE|-] [--trace FILE|-]
//                      [--screenshot FRAME:FILE]... [--autoplay FIRST-LAST] [--window WxH]
//
// Exit codes: 0 after a run, 2 for a bad command line, script or trace file, 1 when the data
// folder cannot be prepared, 3 when a run ended without writing every screenshot asked for, 4
// when the autoplayer lost a level.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "apps/headless/autoplay.h"
#include "apps/headless/data_dir.h"
#include "apps/headless/options.h"
#include "apps/headless/runner.h"
#include "apps/headless/script.h"
#include "apps/headless/trace_writer.h"

namespace {

// Reads the script named by path ("-" for standard input); false with a message on failure.
bool loadScript(const std::string& path, std::vector<ScriptEvent>* events) {
    if (path.empty()) {
        return true;
    }
    std::ifstream file;
    if (path != "-") {
        file.open(path);
        if (!file) {
            std::fprintf(stderr, "tandrelle-headless: cannot read the script %s\n", path.c_str());
            return false;
        }
    }
    std::string error;
    if (!parseScript(path == "-" ? std::cin : file, events, &error)) {
        std::fprintf(stderr, "tandrelle-headless: script %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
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
    std::vector<ScriptEvent> events;
    if (!loadScript(options.scriptPath, &events)) {
        return 2;
    }
    const DataDir dataDir(options.dataDir);
    if (dataDir.path().empty() || !dataDir.write(options.storeWrites)) {
        return 1;
    }
    if (!options.tracePath.empty() && !trace_writer::open(options.tracePath)) {
        return 2;
    }
    if (options.autoplayFirst > 0) {
        const int code = runAutoplay(options, dataDir);
        trace_writer::close();
        return code;
    }
    bool screenshotsWritten = true;
    const long long frames = runGame(options, dataDir.path(), events, &screenshotsWritten);
    trace_writer::close();
    // With the trace on standard output this line would break its one-object-a-line form.
    if (options.tracePath != "-") {
        std::printf("tandrelle-headless: %lld frames\n", frames);
    }
    return screenshotsWritten ? 0 : 3;
}
