// What the level map asks of the pack's record.
#include "game/profile/level_progress.h"

#include <algorithm>

void LevelProgress::assumeWonUpTo(int highestWon) {
    // The cap keeps the loop inside the pack; with highestWon at 0 or below it marks nothing.
    const int last = std::min(highestWon, kLevels);
    for (int level = 1; level <= last; ++level) {
        levels_.markWon(level);
    }
}

// With levels 1 and 3 won and storedLevel 6, levels 1, 3, 4 and 6 are open while 2 stays closed.
// The pack check keeps the level after a won last level closed.
bool LevelProgress::unlocked(int level, int storedLevel) const {
    return inPack(level) &&
           (level == 1 || won(level) || level == highestWon() + 1 || level == storedLevel);
}

int LevelProgress::unlockedCount(int storedLevel) const {
    int count = 0;
    for (int level = 1; level <= kLevels; ++level) {
        count += unlocked(level, storedLevel) ? 1 : 0;
    }
    return count;
}

int LevelProgress::nextLevel(int storedLevel) {
    return inPack(storedLevel) ? storedLevel : 1;
}
