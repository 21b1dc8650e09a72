// Display scaling: the factors and pre-computed sizes that turn the 1024 x 768 design layout into
// the current display size. One instance, reachable through the global `scaler`; it starts at the
// design size (every factor 1) and is rescaled to the display size stored in the player profile.
#pragma once

#include "game/toolkit/geometry.h"

class Scaler {
  public:
    float xScale = 1.0f;  // screen width / 1024
    float yScale = 1.0f;  // screen height / 768
    int itemWidth = 56;
    int itemHeight = 56;
    int bonusWidth = 48;
    int bonusHeight = 48;
    int counterStep = 100;
    int counterHeight = 20;
    int width = 1024;
    int height = 768;

    // Creates the instance at 1024 x 768 and publishes it in `scaler`.
    static void init();
    // Deletes the instance and clears `scaler`.
    static void release();

    // Recomputes every field for a w x h display; a 0 in either means 1024 x 768.
    void rescale(int w, int h);
    // The design rectangle scaled to the display, each component truncated.
    QRect drect(const QRect& r) const;

    // A horizontal design length on the display, truncated.
    int X(int v) const { return static_cast<int>(xScale * v); }
    // A vertical design length on the display, truncated.
    int Y(int v) const { return static_cast<int>(yScale * v); }
};

extern Scaler* scaler;
