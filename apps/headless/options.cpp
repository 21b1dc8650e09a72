// Command-line parsing of the headless program.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "apps/headless/options.h"

#include "engine/core/clipped_text.h"

namespace {

// A whole decimal number of at least 0; false for anything else.
bool parseCount(const char* text, long long* out) {
    // strtoll reports overflow only through errno and never resets it on success, so a value left
    // by an earlier call has to be cleared first.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    // The end pointer catches two cases: end == text means no digits were read, as with an empty
    // string, and a character left at end means trailing text, as in "12a". *out is written only
    // after every check has passed.
    if (errno != 0 || end == text || *end != '\0' || value < 0) {
        return false;
    }
    *out = value;
    return true;
}

// KEY=VALUE with a non-empty key.
bool parseStoreWrite(const std::string& text, std::pair<std::string, std::string>* out) {
    // The split is at the first '=', so the value may contain more of them: "a=b=c" gives key "a"
    // and value "b=c". "a=" is accepted with an empty value, while "=b" is refused.
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
        return false;
    }
    *out = {text.substr(0, equals), text.substr(equals + 1)};
    return true;
}

// FRAME:FILE with a whole frame number and a non-empty file.
bool parseScreenshot(const std::string& text, std::pair<long long, std::string>* out) {
    // The first colon ends the frame number, so later colons stay in the file name: "120:a:b.png"
    // means frame 120 and file "a:b.png". A colon at the very end leaves no file name and is
    // refused.
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon + 1 == text.size()) {
        return false;
    }
    long long frame = 0;
    // The temporary string lives until the end of the full expression, so the pointer from c_str()
    // stays valid for the call. An empty frame part, as in ":a.png", fails inside parseCount.
    if (!parseCount(text.substr(0, colon).c_str(), &frame)) {
        return false;
    }
    *out = {frame, text.substr(colon + 1)};
    return true;
}

// WxH with whole numbers from 1 to 8192 (a framebuffer software GL can make).
bool parseWindowSize(const std::string& text, std::pair<int, int>* out) {
    constexpr long long kMaxSide = 8192;
    // For "1024x768" the 'x' is at index 4, giving 1024 and 768. A second 'x' ends up in the
    // height text, where parseCount refuses it as trailing text.
    const size_t x = text.find('x');
    long long width = 0;
    long long height = 0;
    // The order matters: npos is ruled out before it is used as an index, and both sides are
    // parsed before their ranges are tested. The upper limit also makes the later casts to int
    // lossless.
    if (x == std::string::npos || !parseCount(text.substr(0, x).c_str(), &width) ||
        !parseCount(text.substr(x + 1).c_str(), &height) || width < 1 || height < 1 ||
        width > kMaxSide || height > kMaxSide) {
        return false;
    }
    *out = {static_cast<int>(width), static_cast<int>(height)};
    return true;
}

// FIRST-LAST with whole numbers 1 <= FIRST <= LAST.
bool parseLevelRange(const std::string& text, std::pair<int, int>* out) {
    // "3-7" splits into 3 and 7. A leading dash leaves an empty first part, so "-3-7" is refused,
    // and negative numbers cannot get through.
    const size_t dash = text.find('-');
    long long from = 0;
    long long to = 0;
    // Only the upper end is compared with INT_MAX; since from <= to has already been established,
    // both casts below fit.
    if (dash == std::string::npos || !parseCount(text.substr(0, dash).c_str(), &from) ||
        !parseCount(text.substr(dash + 1).c_str(), &to) || from < 1 || from > to || to > INT_MAX) {
        return false;
    }
    *out = {static_cast<int>(from), static_cast<int>(to)};
    return true;
}

// The levels after the pack are numbered up to this.
constexpr long long kLastGeneratedLevel = 9999;
// Both ends of this range are inclusive; afterPack accepts 51 and 9999 and refuses 50 and 10000.
constexpr long long kFirstGeneratedLevel = 51;

// "daily:YYYY-MM-DD", or "beyond:" and what follows, for the caller to read.
bool splitGeneratedName(const std::string& text, bool* daily, std::string* rest) {
    // Only the prefix is matched here and cut off, so "beyond:51-60" gives *daily = false and the
    // rest "51-60". The rest may be empty or malformed, and the callers parse it differently: one
    // wants a range, the other a single level.
    static const std::string kDaily = "daily:";
    static const std::string kBeyond = "beyond:";
    if (text.compare(0, kDaily.size(), kDaily) == 0) {
        *daily = true;
        *rest = text.substr(kDaily.size());
        return true;
    }
    if (text.compare(0, kBeyond.size(), kBeyond) == 0) {
        *daily = false;
        *rest = text.substr(kBeyond.size());
        return true;
    }
    return false;
}

// Takes long long so that parseGeneratedName can test a parsed count before narrowing it to int.
bool afterPack(long long level) {
    return level >= kFirstGeneratedLevel && level <= kLastGeneratedLevel;
}

// daily:YYYY-MM-DD or beyond:N-M (51 <= N <= M <= 9999) for --autoplay.
bool parseGeneratedRange(const std::string& text, Options* options) {
    // The options are written only once the whole text has been accepted, so a failed parse leaves
    // them as they were.
    bool daily = false;
    std::string rest;
    if (!splitGeneratedName(text, &daily, &rest)) {
        return false;
    }
    if (daily) {
        CalendarDay day;
        if (!parseDay(rest, &day)) {
            return false;
        }
        options->autoplayLevels = Options::AutoplayLevels::Daily;
        options->autoplayDay = day;
        // The daily level is played as the range 1-1. The first level must be above 0, because
        // parseOptions takes autoplayFirst > 0 as the sign that autoplay was asked for.
        options->autoplayFirst = options->autoplayLast = 1;
        return true;
    }
    std::pair<int, int> range;
    // parseLevelRange has already ensured first <= last, so testing both ends is enough to keep
    // the whole range within 51 to 9999.
    if (!parseLevelRange(rest, &range) || !afterPack(range.first) || !afterPack(range.second)) {
        return false;
    }
    options->autoplayLevels = Options::AutoplayLevels::Beyond;
    options->autoplayFirst = range.first;
    options->autoplayLast = range.second;
    return true;
}

// FIRST-LAST of the pack, or the levels after it or the daily level, for --autoplay.
bool parseAutoplay(const std::string& text, Options* options) {
    std::pair<int, int> range;
    // The plain range can be tried first because a prefixed name never passes as one:
    // "beyond:51-60" splits at its dash into "beyond:51" and "60", and the first part is not a
    // number. The same holds for "daily:" and its date.
    if (!parseLevelRange(text, &range)) {
        return parseGeneratedRange(text, options);
    }
    options->autoplayLevels = Options::AutoplayLevels::Pack;
    options->autoplayFirst = range.first;
    options->autoplayLast = range.second;
    return true;
}

// daily:YYYY-MM-DD or beyond:N (51 <= N <= 9999) for --dump-level.
bool parseGeneratedName(const std::string& text, GeneratedLevelName* out) {
    bool daily = false;
    std::string rest;
    if (!splitGeneratedName(text, &daily, &rest)) {
        return false;
    }
    GeneratedLevelName name;
    name.daily = daily;
    // Stays 0 for a daily name, which is identified by its day alone.
    long long level = 0;
    // The conditional operator binds more loosely than ||, so the last two tests together form the
    // branch for beyond. A daily name is judged only by parseDay, and its level of 0 never meets
    // afterPack.
    if (daily ? !parseDay(rest, &name.day)
              : !parseCount(rest.c_str(), &level) || !afterPack(level)) {
        return false;
    }
    name.level = static_cast<int>(level);
    *out = name;
    return true;
}

}  // namespace

void printUsage(FILE* out) {
    // The text is itself the format string, so a percent sign added to it would have to be
    // doubled. The stream is the caller's choice.
    std::fprintf(out,
                 "usage: tandrelle-headless [--frames N] [--seed N] [--data-dir DIR]\n"
                 "                          [--set-store KEY=VALUE]... [--dump-store]\n"
                 "                          [--asset-dir DIR]... [--script FILE|-] "
                 "[--trace FILE|-]\n"
                 "                          [--screenshot FRAME:FILE]...\n"
                 "                          [--autoplay FIRST-LAST|beyond:N-M|daily:YYYY-MM-DD]\n"
                 "                          [--autoplay-pace beginner|full] [--soak EVENTS]\n"
                 "                          [--window WxH] [--touch design|window]\n"
                 "                          [--today YYYY-MM-DD]\n"
                 "                          [--dump-level beyond:N|daily:YYYY-MM-DD FILE]\n");
}

// Walks the arguments once, from left to right. Repeated list options such as --asset-dir add up,
// while for single settings the last one wins. After a false return the options may be partly
// filled in.
bool parseOptions(int argc, char** argv, Options* options, bool* helpOnly) {
    *helpOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Returns at once: arguments after --help are not looked at, and the checks on
        // combinations at the end are skipped.
        if (flag == "--help") {
            *helpOnly = true;
            return true;
        }
        if (flag == "--dump-store") {
            options->dumpStore = true;
            continue;
        }
        // Everything past this point takes a value, so a last argument without one stops here,
        // even when its name is unknown.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "tandrelle-headless: %s needs a value\n", clipped(flag).c_str());
            return false;
        }
        // The next argument is taken as the value whatever it looks like: "--script --trace" sets
        // the script path to "--trace".
        const char* value = argv[++i];
        long long number = 0;
        std::pair<std::string, std::string> write;
        std::pair<long long, std::string> screenshot;
        std::pair<int, int> window;
        // Each branch tests the name and parses the value in one condition. A known option with a
        // bad value therefore falls through to the same final error as an unknown option.
        if (flag == "--asset-dir") {
            options->assetDirs.push_back(value);
        } else if (flag == "--data-dir") {
            options->dataDir = value;
        } else if (flag == "--script") {
            options->scriptPath = value;
        } else if (flag == "--trace") {
            options->tracePath = value;
        } else if (flag == "--frames" && parseCount(value, &number)) {
            options->frames = number;
        } else if (flag == "--seed" && parseCount(value, &number)) {
            options->seed = number;
        } else if (flag == "--set-store" && parseStoreWrite(value, &write)) {
            options->storeWrites.push_back(write);
        } else if (flag == "--screenshot" && parseScreenshot(value, &screenshot)) {
            options->screenshots.push_back(screenshot);
        } else if (flag == "--window" && parseWindowSize(value, &window)) {
            options->windowWidth = window.first;
            options->windowHeight = window.second;
        } else if (flag == "--touch" &&
                   (std::string(value) == "design" || std::string(value) == "window")) {
            options->windowTouches = std::string(value) == "window";
        } else if (flag == "--autoplay" && parseAutoplay(value, options)) {
            // parseAutoplay has already stored the range in the options, so nothing is left to
            // assign.
            continue;
        } else if (flag == "--today" && parseDay(value, &options->today)) {
            options->todaySet = true;
        } else if (flag == "--dump-level" && i + 1 < argc &&
                   parseGeneratedName(value, &options->dumpLevel) && argv[i + 1][0] != '\0') {
            options->dumpLevelPath = argv[++i];
        } else if (flag == "--autoplay-pace" &&
                   (std::string(value) == "beginner" || std::string(value) == "full")) {
            options->beginnerPace = std::string(value) == "beginner";
        } else if (flag == "--soak" && parseCount(value, &number) && number > 0) {
            options->soakEvents = number;
        } else {
            std::fprintf(stderr, "tandrelle-headless: bad option %s %s\n", clipped(flag).c_str(),
                         clipped(value).c_str());
            return false;
        }
    }
    // Combinations are checked after the loop, so the order of the options on the command line
    // makes no difference.
    if (options->autoplayFirst > 0 &&
        (!options->scriptPath.empty() || !options->screenshots.empty())) {
        std::fprintf(stderr, "tandrelle-headless: --autoplay takes no --script or --screenshot\n");
        return false;
    }
    if (options->soakEvents > 0 && (options->autoplayFirst > 0 || !options->scriptPath.empty() ||
                                    !options->screenshots.empty())) {
        std::fprintf(stderr,
                     "tandrelle-headless: --soak takes no --autoplay, --script or --screenshot\n");
        return false;
    }
    return true;
}
