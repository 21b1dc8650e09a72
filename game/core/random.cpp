// The reseeding of the game's random sequence from the calendar time.
#include "game/core/random.h"

#include <cstdlib>

#include "game/core/game_clock.h"

void qsrand() {
    srand48(get_time(nullptr));
}
