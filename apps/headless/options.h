// The headless program's command line: what to run, for how long, with which data and assets, and
// where the script and the trace come from and go, which frames to save as pictures, or which
// levels the autoplayer plays instead of a script.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

struct Options {
    std::vector<std::string> assetDirs;
    long long frames = 600;
    std::string dataDir;  // empty: a fresh temporary folder, removed at exit
    long long seed = 1700000000;
    std::vector<std::pair<std::string, std::string>> storeWrites;
    bool dumpStore = false;
    std::string scriptPath;  // empty: no script; "-": standard input
    std::string tracePath;   // empty: no trace; "-": standard output
    std::vector<std::pair<long long, std::string>> screenshots;  // (frame, PNG path)
    // --window WxH: the window's size in pixels (screenshots have it).
    int windowWidth = 1024;
    int windowHeight = 768;
    // --touch window: script touches are window pixels; by default (--touch design) they are
    // design pixels, delivered where the screen layout shows them.
    bool windowTouches = false;
    // --autoplay FIRST-LAST; both 0 when no levels are to be played.
    int autoplayFirst = 0;
    int autoplayLast = 0;
    // --autoplay-pace beginner: one random short chain at most every few seconds and no tools;
    // full (the default): the planner's best chain as soon as the board settles.
    bool beginnerPace = false;
    // --soak EVENTS; 0 when no soak is to be run.
    long long soakEvents = 0;
};

void printUsage(FILE* out);
// Reads the command line into options; prints what is wrong and returns false on a bad one.
// "--help" prints the usage and sets *helpOnly.
bool parseOptions(int argc, char** argv, Options* options, bool* helpOnly);
