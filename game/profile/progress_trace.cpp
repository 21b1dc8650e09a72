// The "progress" trace line from the current record.
#include "game/profile/progress_trace.h"

#include "game/core/trace.h"
#include "game/profile/game_profile.h"

void traceLevelProgress() {
    if (gameProfile == nullptr) {
        return;
    }
    const LevelPackInfo& record = *gameProfile->currentPlayer()->currentLevelPackInfo();
    int stars[LevelProgress::kLevels];
    int best[LevelProgress::kLevels];
    for (int level = 1; level <= LevelProgress::kLevels; ++level) {
        stars[level - 1] = record.levels.stars(level);
        best[level - 1] = record.levels.best(level);
    }
    traceEvent("progress", {traceNumber("unlocked", record.levels.unlockedCount(record.level)),
                            traceNumbers("stars", stars, LevelProgress::kLevels),
                            traceNumbers("best", best, LevelProgress::kLevels)});
}
