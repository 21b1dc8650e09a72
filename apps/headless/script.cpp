// The script reader: strict per line, so a typo stops the run before it starts.
#include "apps/headless/script.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "engine/core/clipped_text.h"

namespace {

// Script text becomes a list of events sorted by frame, or one error for the first bad line.
// parseScript splits each line at whitespace and passes the words to parseLine, which checks the
// frame number and then tries the verb as a touch, a plain event, window and native in turn. An
// empty error string means success there. Numbers pass through readNumber, whose limits keep the
// later casts to int in range.
struct Word {
    const char* name;
    ScriptEvent::Kind kind;
};

constexpr Word kTouches[] = {
    {"press", ScriptEvent::Press}, {"move", ScriptEvent::Move}, {"release", ScriptEvent::Release}};
constexpr Word kPlainEvents[] = {{"back", ScriptEvent::Back},
                                 {"dump-board", ScriptEvent::DumpBoard},
                                 {"dump-layout", ScriptEvent::DumpLayout},
                                 {"dump-progress", ScriptEvent::DumpProgress}};
// The error message in parseLine lists these names too, so change both together.
constexpr Word kNatives[] = {{"isMenuShowing", ScriptEvent::NativeIsMenuShowing},
                             {"backToMenu", ScriptEvent::NativeBackToMenu},
                             {"quit", ScriptEvent::NativeQuit}};

// The largest window side a screenshot can still be made of (as --window takes).
constexpr long long kMaxWindowSide = 8192;

// A whole decimal number in [low, high]; the rest of the text must be empty.
bool readNumber(const std::string& word, long long low, long long high, long long* out) {
    if (word.empty()) {
        return false;
    }
    size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(word, &used, 10);
    } catch (const std::exception&) {
        return false;
    }
    // used is how many characters stoll took: "12ab" gives 2 of 4 and is refused. The output stays
    // untouched on failure.
    if (used != word.size() || value < low || value > high) {
        return false;
    }
    *out = value;
    return true;
}

// One non-comment line; empty *error on success.
ScriptEvent parseLine(const std::vector<std::string>& words, std::string* error) {
    ScriptEvent event;
    // There must be at least one word, which parseScript ensures by skipping blank lines.
    if (!readNumber(words[0], 0, 1LL << 40, &event.frame)) {
        *error = "bad frame number \"" + clipped(words[0]) + "\"";
        return event;
    }
    if (words.size() < 2) {
        *error = "missing event after the frame number";
        return event;
    }
    const std::string& verb = words[1];
    for (const Word& touch : kTouches) {
        if (verb != touch.name) {
            continue;
        }
        long long x = 0;
        long long y = 0;
        if (words.size() != 4 || !readNumber(words[2], 0, 65535, &x) ||
            !readNumber(words[3], 0, 65535, &y)) {
            *error = clipped(verb) + " needs two whole pixel coordinates";
            return event;
        }
        event.kind = touch.kind;
        event.x = static_cast<int>(x);
        event.y = static_cast<int>(y);
        return event;
    }
    for (const Word& plain : kPlainEvents) {
        if (verb != plain.name) {
            continue;
        }
        // No early return: the event still gets its kind, but parseScript drops it because the
        // error is set.
        if (words.size() != 2) {
            *error = verb + " takes no arguments";
        }
        event.kind = plain.kind;
        return event;
    }
    if (verb == "window") {
        // npos stands for a wrong word count as well as a missing x, so words[2] is read only when
        // present. "800x600" splits into 800 and 600, while "800x600x2" leaves "600x2", which
        // readNumber refuses.
        const size_t x = words.size() == 3 ? words[2].find('x') : std::string::npos;
        long long width = 0;
        long long height = 0;
        if (x == std::string::npos ||
            !readNumber(words[2].substr(0, x), 1, kMaxWindowSide, &width) ||
            !readNumber(words[2].substr(x + 1), 1, kMaxWindowSide, &height)) {
            *error = "window needs a size WxH from 1x1 to 8192x8192";
            return event;
        }
        event.kind = ScriptEvent::Window;
        event.x = static_cast<int>(width);
        event.y = static_cast<int>(height);
        return event;
    }
    if (verb == "native") {
        for (const Word& native : kNatives) {
            if (words.size() == 3 && words[2] == native.name) {
                event.kind = native.kind;
                return event;
            }
        }
        *error = "native needs one of isMenuShowing, backToMenu, quit";
        return event;
    }
    *error = "unknown event \"" + clipped(verb) + "\"";
    return event;
}

}  // namespace

bool parseScript(std::istream& in, std::vector<ScriptEvent>* events, std::string* error) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before the skip below, so the reported number matches the line in the file.
        ++number;
        std::istringstream words(line);
        std::vector<std::string> list;
        for (std::string word; words >> word;) {
            list.push_back(word);
        }
        // Leading spaces are already gone, so an indented # also starts a comment; one after an
        // event counts as extra words.
        if (list.empty() || list[0][0] == '#') {
            continue;
        }
        std::string problem;
        const ScriptEvent event = parseLine(list, &problem);
        if (!problem.empty()) {
            *error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
        events->push_back(event);
    }
    // Lines may come in any frame order: frames 30, 10, 10 become 10, 10, 30, with the two 10s as
    // written.
    std::stable_sort(events->begin(), events->end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}
