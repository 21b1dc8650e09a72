// One shuffle of the board's idle items: the mixer's step, also used by the scene when the board
// has no chain left to build.
#pragma once

#include "game/toolkit/pixmap.h"

// Swaps up to 20 random pairs of cells holding idle items (only the item pointers move; cells
// keep their flags) and gives each moved cell a copy of picture drifting down for 5 cycles.
// Returns whether anything moved (false with fewer than two idle items). Plays no sound.
bool shuffleIdleItems(const QPixmap& picture);
