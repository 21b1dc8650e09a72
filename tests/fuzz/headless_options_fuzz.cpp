// libFuzzer harness for the headless program's command line: any bytes, cut at 0 bytes into
// arguments. Options that parse must hold no value out of its range and no combination the program
// refuses, and written back as a command line they must parse to the same options.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "apps/headless/options.h"
#include "tests/fuzz/argument_list.h"
#include "tests/fuzz/require.h"

namespace {

// Each input is parsed into options, checked against the rules between them, turned back into
// arguments and parsed a second time, and the two results are compared. The checks run before the
// rewriting because the written form relies on them, for instance on store keys without an equals
// sign. Input that the parser refuses, or that asks for help, ends the run early. A broken rule or
// a difference between the two parses fails a require.
void checkRanges(const Options& o) {
    require(o.frames >= 0 && o.seed >= 0 && o.soakEvents >= 0);
    require(o.windowWidth >= 1 && o.windowWidth <= 8192 && o.windowHeight >= 1 &&
            o.windowHeight <= 8192);
    // First and last are both 0 when autoplay is off; otherwise they are a range counted from 1,
    // such as 3-7.
    require((o.autoplayFirst == 0 && o.autoplayLast == 0) ||
            (o.autoplayFirst >= 1 && o.autoplayFirst <= o.autoplayLast));
    require(o.autoplayLevels != Options::AutoplayLevels::Beyond ||
            (o.autoplayFirst >= 51 && o.autoplayLast <= 9999));
    // A daily run is held as the range 1-1, so a nonzero autoplayFirst means autoplay is on for
    // every kind of level.
    require(o.autoplayLevels != Options::AutoplayLevels::Daily ||
            (o.autoplayFirst == 1 && o.autoplayLast == 1));
    // The level number matters just when a dump was asked for and it is not a daily one.
    require(o.dumpLevelPath.empty() || o.dumpLevel.daily ||
            (o.dumpLevel.level >= 51 && o.dumpLevel.level <= 9999));
    // The key and value are joined by "=" when written back. A key "a=b" with value "c" would give
    // "a=b=c", which could not be told from key "a" with value "b=c"; the value may hold the sign.
    for (const auto& [key, value] : o.storeWrites) {
        require(!key.empty() && key.find('=') == std::string::npos);
    }
    for (const auto& [frame, file] : o.screenshots) {
        require(frame >= 0 && !file.empty());
    }
    const bool scripted = !o.scriptPath.empty() || !o.screenshots.empty();
    // Autoplay, a soak run and scripted input exclude one another, and a screenshot counts as
    // scripted even without a script file.
    require(o.autoplayFirst == 0 || !scripted);
    require(o.soakEvents == 0 || (o.autoplayFirst == 0 && !scripted));
}

// Paths that are empty are still written, as empty arguments, so this also tests that the parser
// reads an empty value back as empty.
std::vector<std::string> commandLine(const Options& o) {
    std::vector<std::string> words = {
        "tandrelle-headless",
        "--frames",
        std::to_string(o.frames),
        "--seed",
        std::to_string(o.seed),
        "--window",
        std::to_string(o.windowWidth) + "x" + std::to_string(o.windowHeight),
        "--data-dir",
        o.dataDir,
        "--script",
        o.scriptPath,
        "--trace",
        o.tracePath};
    for (const std::string& dir : o.assetDirs) {
        words.insert(words.end(), {"--asset-dir", dir});
    }
    for (const auto& [key, value] : o.storeWrites) {
        words.insert(words.end(), {"--set-store", key + "=" + value});
    }
    for (const auto& [frame, file] : o.screenshots) {
        words.insert(words.end(), {"--screenshot", std::to_string(frame) + ":" + file});
    }
    const std::string range =
        std::to_string(o.autoplayFirst) + "-" + std::to_string(o.autoplayLast);
    // Daily must be tested first: its autoplayFirst is 1, so the next branch would write it as the
    // plain range "1-1" and lose the day.
    if (o.autoplayLevels == Options::AutoplayLevels::Daily) {
        words.insert(words.end(), {"--autoplay", "daily:" + formatDay(o.autoplayDay)});
    } else if (o.autoplayFirst > 0) {
        // Levels 51 to 60 after the pack become "beyond:51-60", while a plain range is written as
        // "3-7".
        const bool beyond = o.autoplayLevels == Options::AutoplayLevels::Beyond;
        words.insert(words.end(), {"--autoplay", (beyond ? "beyond:" : "") + range});
    }
    if (o.todaySet) {
        words.insert(words.end(), {"--today", formatDay(o.today)});
    }
    if (!o.dumpLevelPath.empty()) {
        const GeneratedLevelName& name = o.dumpLevel;
        words.insert(words.end(), {"--dump-level",
                                   name.daily ? "daily:" + formatDay(name.day)
                                              : "beyond:" + std::to_string(name.level),
                                   o.dumpLevelPath});
    }
    // Zero is left out, so the second parse has to arrive at 0 by default.
    if (o.soakEvents > 0) {
        words.insert(words.end(), {"--soak", std::to_string(o.soakEvents)});
    }
    if (o.dumpStore) {
        words.push_back("--dump-store");
    }
    return words;
}

// The autoplay day and today's date are compared just when they are in use, since otherwise
// commandLine does not write them. With a dump path set, the day and the level are both compared
// although one of them is written, so the parser must leave the other the same each time.
bool same(const Options& a, const Options& b) {
    return a.assetDirs == b.assetDirs && a.frames == b.frames && a.dataDir == b.dataDir &&
           a.seed == b.seed && a.storeWrites == b.storeWrites && a.dumpStore == b.dumpStore &&
           a.scriptPath == b.scriptPath && a.tracePath == b.tracePath &&
           a.screenshots == b.screenshots && a.windowWidth == b.windowWidth &&
           a.windowHeight == b.windowHeight && a.autoplayFirst == b.autoplayFirst &&
           a.autoplayLast == b.autoplayLast && a.soakEvents == b.soakEvents &&
           a.autoplayLevels == b.autoplayLevels &&
           (a.autoplayLevels != Options::AutoplayLevels::Daily || a.autoplayDay == b.autoplayDay) &&
           a.todaySet == b.todaySet && (!a.todaySet || a.today == b.today) &&
           a.dumpLevelPath == b.dumpLevelPath &&
           (a.dumpLevelPath.empty() ||
            (a.dumpLevel.daily == b.dumpLevel.daily && a.dumpLevel.day == b.dumpLevel.day &&
             a.dumpLevel.level == b.dumpLevel.level));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ArgumentList arguments("tandrelle-headless", data, size);
    Options options;
    bool helpOnly = false;
    if (!parseOptions(arguments.argc(), arguments.argv(), &options, &helpOnly) || helpOnly) {
        return 0;
    }
    checkRanges(options);
    // This list is built from words, so it keeps empty arguments and has no cap on their number,
    // and it must outlive the parse because argv points into its strings.
    ArgumentList written(commandLine(options));
    // Fresh options, so that nothing from the first parse can hide a value the written line lost.
    Options reread;
    require(parseOptions(written.argc(), written.argv(), &reread, &helpOnly) && !helpOnly &&
            same(reread, options));
    return 0;
}
