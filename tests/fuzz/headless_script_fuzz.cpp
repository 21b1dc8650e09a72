// libFuzzer harness for the headless program's input scripts: any text. A script that reads must
// give events in frame order with every number within its bounds, and written back one event a
// line it must read back as the same events; a refusal must name its line and stay one short line
// whatever the text holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "apps/headless/script.h"
#include "tests/fuzz/require.h"

namespace {

// Longer than any refusal with its words cut, far shorter than what an input can hold.
constexpr size_t kLongestMessage = 400;

std::string lineOf(const ScriptEvent& event) {
    std::string line = std::to_string(event.frame) + " ";
    const std::string at = " " + std::to_string(event.x) + " " + std::to_string(event.y);
    switch (event.kind) {
        case ScriptEvent::Press:
            return line + "press" + at;
        case ScriptEvent::Move:
            return line + "move" + at;
        case ScriptEvent::Release:
            return line + "release" + at;
        case ScriptEvent::Back:
            return line + "back";
        case ScriptEvent::NativeIsMenuShowing:
            return line + "native isMenuShowing";
        case ScriptEvent::NativeBackToMenu:
            return line + "native backToMenu";
        case ScriptEvent::NativeQuit:
            return line + "native quit";
        case ScriptEvent::DumpBoard:
            return line + "dump-board";
        case ScriptEvent::DumpLayout:
            return line + "dump-layout";
        case ScriptEvent::DumpProgress:
            return line + "dump-progress";
        case ScriptEvent::Window:
            return line + "window " + std::to_string(event.x) + "x" + std::to_string(event.y);
    }
    std::abort();
}

bool same(const ScriptEvent& a, const ScriptEvent& b) {
    return a.frame == b.frame && a.kind == b.kind && a.x == b.x && a.y == b.y;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<ScriptEvent> events;
    std::string error;
    if (!parseScript(in, &events, &error)) {
        require(error.compare(0, 5, "line ") == 0 && error.size() < kLongestMessage &&
                error.find('\n') == std::string::npos);
        return 0;
    }
    std::string written;
    for (size_t i = 0; i < events.size(); ++i) {
        const ScriptEvent& event = events[i];
        require(event.frame >= 0 && event.frame <= 1LL << 40 && event.x >= 0 && event.x <= 65535 &&
                event.y >= 0 && event.y <= 65535);
        require(i == 0 || events[i - 1].frame <= event.frame);
        written += lineOf(event) + "\n";
    }
    std::istringstream again(written);
    std::vector<ScriptEvent> reread;
    require(parseScript(again, &reread, &error) && reread.size() == events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        require(same(reread[i], events[i]));
    }
    return 0;
}
