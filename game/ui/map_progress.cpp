// The map's questions over the pack record of the current player.
#include "game/ui/map_progress.h"

#include <algorithm>

#include "game/profile/game_profile.h"

namespace map_progress {

namespace {

// The map always shows a pack of this many levels when no profile says otherwise.
constexpr int kDefaultLevelCount = 50;
// Locked levels shown after the next one past the pack, so that the way on shows.
constexpr int kLockedShown = 3;

const LevelPackInfo& record() {
    return *gameProfile->currentPlayer()->currentLevelPackInfo();
}

}  // namespace

int levelCount() {
    if (gameProfile == nullptr) {
        return kDefaultLevelCount;
    }
    const int count = gameProfile->levelPackCount(gameProfile->currentPlayer()->levelPack);
    return count > 0 ? count : kDefaultLevelCount;
}

namespace {

// The next level of the pack: levelCount() + 1 once it is finished.
int nextPackLevel() {
    if (gameProfile == nullptr) {
        return 1;
    }
    // A damaged record may hold any number: the map shows it within the pack.
    return std::clamp(record().level, 1, levelCount() + 1);
}

bool beyondPack(int level) {
    return level > levelCount();
}

}  // namespace

bool packFinished() {
    return nextPackLevel() > levelCount();
}

int shownLevels() {
    if (!packFinished()) {
        return levelCount();
    }
    const int next = gameProfile->beyond.nextLevel();
    return std::min(next + kLockedShown, BeyondProgress::kLastLevel);
}

int nextLevel() {
    return packFinished() ? gameProfile->beyond.nextLevel() : nextPackLevel();
}

int stars(int level) {
    if (gameProfile == nullptr) {
        return 0;
    }
    return beyondPack(level) ? gameProfile->beyond.stars(level) : record().levels.stars(level);
}

int best(int level) {
    if (gameProfile == nullptr) {
        return 0;
    }
    return beyondPack(level) ? gameProfile->beyond.best(level) : record().levels.best(level);
}

bool unlocked(int level) {
    if (level < 1 || level > shownLevels()) {
        return false;
    }
    if (gameProfile == nullptr) {
        return level == 1;
    }
    return beyondPack(level) ? gameProfile->beyond.unlocked(level)
                             : record().levels.unlocked(level, nextPackLevel());
}

}  // namespace map_progress
