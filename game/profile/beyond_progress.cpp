// The levels after the pack: which one is open next.
#include "game/profile/beyond_progress.h"

#include <algorithm>

int BeyondProgress::nextLevel() const {
    return std::min(highestWon() + 1, kLastLevel);
}
