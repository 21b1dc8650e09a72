// A finger that speaks design pixels: it touches the window where the screen layout shows a design
// point, through the engine's own window-pixel input, as a player's finger would. A press goes
// where the part showing that point is drawn; the moves and the release of the same touch go
// through that part too, as the game maps the whole touch through the part its press chose.
#pragma once

#include "engine/core/input.h"
#include "game/display/screen_layout.h"

namespace engine {
class HeadlessPlatform;
}

class DesignFinger {
  public:
    // A touch at a design pixel (origin top left): it lands on the pixel's centre.
    void touch(engine::HeadlessPlatform& platform, engine::TouchPhase phase, int x, int y);

  private:
    PlacedPart part_;
    bool held_ = false;
};

// A touch at a window pixel (origin top left): it lands on the pixel's centre.
void touchWindowPixel(engine::HeadlessPlatform& platform, engine::TouchPhase phase, int x, int y);
