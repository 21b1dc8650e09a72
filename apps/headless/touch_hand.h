// The autoplayer's finger: taps and drags in design pixels become single touches at the window
// pixels the screen layout shows them at, the same path a player's finger takes, and it can press
// the back key. The game latches one touch per game cycle, so the next one goes out only once the
// game has taken the one before.
#pragma once

#include <deque>
#include <vector>

#include "apps/headless/design_finger.h"
#include "engine/core/input.h"
#include "game/toolkit/geometry.h"

namespace engine {
class HeadlessPlatform;
}

class TouchHand {
  public:
    // A press and a release at one design pixel (origin top left).
    void tap(const QPoint& at);
    // A press at the first point, a move over each next one, a release at the last.
    void drag(const std::vector<QPoint>& path);
    // The back key, pressed and released.
    void pressBack();
    // Touches are still waiting to go out.
    bool busy() const { return !pending_.empty(); }
    // Sends the next waiting touch (or key) unless the game has not yet taken the last touch.
    void deliver(engine::HeadlessPlatform& platform, bool gameTookLast);

  private:
    struct Touch {
        bool backKey;
        engine::TouchPhase phase;
        QPoint at;
    };
    std::deque<Touch> pending_;
    DesignFinger finger_;
};
