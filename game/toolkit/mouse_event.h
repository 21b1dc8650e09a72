// A pointer event as the game widget receives it: design pixels, origin top left.
#pragma once

struct QMouseEvent {
    enum Type { Press = 0, Release = 1, Move = 2 };
    int type = Press;
    int x = 0;
    int y = 0;
};
