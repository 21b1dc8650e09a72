// Input scripts for the headless program: one event a line, "FRAME press X Y", "FRAME move X Y",
// "FRAME release X Y", "FRAME back", "FRAME native NAME" (isMenuShowing, backToMenu, quit),
// "FRAME dump-board", "FRAME dump-layout", "FRAME dump-progress" and "FRAME window WxH" (the
// window takes that size).
// Blank lines and lines starting with '#' are skipped.
#pragma once

#include <istream>
#include <string>
#include <vector>

struct ScriptEvent {
    enum Kind {
        Press,
        Move,
        Release,
        Back,
        NativeIsMenuShowing,
        NativeBackToMenu,
        NativeQuit,
        DumpBoard,
        DumpLayout,
        DumpProgress,
        Window
    };
    long long frame = 0;
    Kind kind = Press;
    int x = 0;  // touches: pixels, origin top left; Window: the width and the height
    int y = 0;
};

// Reads a whole script, events in file order (stable for equal frames). On the first bad line
// returns false and sets *error to "line N: what is wrong".
bool parseScript(std::istream& in, std::vector<ScriptEvent>* events, std::string* error);
