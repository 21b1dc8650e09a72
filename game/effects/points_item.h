// The points a chain or a faller scored, "+N", rising and fading from the cell where they were
// won. Drawn from the stock's outlined characters in the counters' typeface, so it fades like a
// picture (text labels cannot) and shares the board's draw call.
#pragma once

#include "game/effects/base_item.h"

class PointsItem : public BaseItem {
  public:
    // About 0.8 s of game cycles.
    static constexpr int kLifetime = 32;
    // Pixels risen per tick.
    static constexpr int kRise = 1;

    // "+points" centred on (centreX, centreY).
    PointsItem(int centreX, int centreY, int points);

    bool advance() override;
    void paint(QPainter& painter) override;
    bool isPixmapItem() const override { return false; }
    // The points must read through the burst of the chain that won them.
    bool overParticles() const override { return true; }

    int centreX;
    int centreY;
    char text[16];  // "+" and the digits
};
