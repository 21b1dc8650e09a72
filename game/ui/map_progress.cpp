// The map's questions over the pack record of the current player.
#include "game/ui/map_progress.h"

#include <algorithm>

#include "game/profile/game_profile.h"

namespace map_progress {

namespace {

// The map always shows a pack of this many levels when no profile says otherwise.
constexpr int kDefaultLevelCount = 50;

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

int nextLevel() {
    if (gameProfile == nullptr) {
        return 1;
    }
    // A damaged record may hold any number: the map shows it within the pack.
    const int level = gameProfile->currentPlayer()->currentLevelPackInfo()->level;
    return std::clamp(level, 1, levelCount() + 1);
}

int stars(int level) {
    return gameProfile != nullptr ? record().levels.stars(level) : 0;
}

int best(int level) {
    return gameProfile != nullptr ? record().levels.best(level) : 0;
}

bool unlocked(int level) {
    if (level < 1 || level > levelCount()) {
        return false;
    }
    return gameProfile == nullptr ? level == 1 : record().levels.unlocked(level, nextLevel());
}

}  // namespace map_progress
