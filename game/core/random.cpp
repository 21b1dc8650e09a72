// The game's random sequence over the C library's 48-bit generator.
#include "game/core/random.h"

#include <cstdlib>

#include "game/core/game_clock.h"

int qrand() {
    return static_cast<int>(lrand48());
}

void qsrand() {
    srand48(get_time(nullptr));
}
