// The headless program's command line: what to run, for how long, with which data and assets, and
// where the script and the trace come from and go, which frames to save as pictures, or which
// levels the autoplayer plays instead of a script.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "game/core/calendar_day.h"

// A generated level named on the command line: "daily:YYYY-MM-DD" or "beyond:N".
struct GeneratedLevelName {
    bool daily = false;
    CalendarDay day;  // daily
    int level = 0;    // beyond: 51 or later
};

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
    // --autoplay FIRST-LAST; both 0 when no levels are to be played. With --autoplay beyond:N-M
    // the range lies after the pack; with --autoplay daily:YYYY-MM-DD it is the one level 1-1 and
    // autoplayDaily is set.
    enum class AutoplayLevels { Pack, Beyond, Daily };
    AutoplayLevels autoplayLevels = AutoplayLevels::Pack;
    int autoplayFirst = 0;
    int autoplayLast = 0;
    CalendarDay autoplayDay;
    // --today YYYY-MM-DD: the virtual clock's local date (else the UTC date of its time); the
    // daily autoplay sets it to its day.
    bool todaySet = false;
    CalendarDay today;
    // --dump-level daily:YYYY-MM-DD|beyond:N FILE: writes that level's scene text and ends.
    std::string dumpLevelPath;  // empty: no dump
    GeneratedLevelName dumpLevel;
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
