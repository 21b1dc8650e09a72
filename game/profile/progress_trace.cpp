// The "progress" trace line from the current record, the levels after the pack and the daily.
#include "game/profile/progress_trace.h"

#include <string>
#include <vector>

#include "game/core/calendar_day.h"
#include "game/core/game_clock.h"
#include "game/core/trace.h"
#include "game/profile/game_profile.h"

// Without a profile store no event is written at all.
void traceLevelProgress() {
    if (gameProfile == nullptr) {
        return;
    }
    // Both calls fall back to a spare object instead of null, so the chain needs no null checks.
    // With no matching player or pack the trace shows the spare's default values.
    const LevelPackInfo& record = *gameProfile->currentPlayer()->currentLevelPackInfo();
    // The arrays are indexed from 0 and levels from 1, so level n sits at n - 1. Levels not won
    // are written too, as 0 stars, which keeps both lists at kLevels entries.
    int stars[LevelProgress::kLevels];
    int best[LevelProgress::kLevels];
    for (int level = 1; level <= LevelProgress::kLevels; ++level) {
        stars[level - 1] = record.levels.stars(level);
        best[level - 1] = record.levels.best(level);
    }
    // The levels after the pack from the first to the highest won.
    const BeyondProgress& beyond = gameProfile->beyond;
    // Index 0 stands for kFirstLevel, and a level skipped between wins still takes its place, so
    // positions map back to levels. Both lists stay empty when the highest win is below
    // kFirstLevel.
    std::vector<int> beyondStars;
    std::vector<int> beyondBest;
    for (int level = BeyondProgress::kFirstLevel; level <= beyond.highestWon(); ++level) {
        beyondStars.push_back(beyond.stars(level));
        beyondBest.push_back(beyond.best(level));
    }
    const DailyRecord& daily = gameProfile->daily;
    // lastDay() may hold no day, so it is tested before it is dereferenced; the trace then carries
    // an empty text.
    const std::string dailyDay = daily.lastDay() ? formatDay(*daily.lastDay()) : "";
    // record.level goes in as the stored level, so the level to play next counts as unlocked even
    // when the wins alone would not open it. The current streak is asked for against today's date,
    // while the best streak needs none.
    traceEvent("progress", {traceNumber("unlocked", record.levels.unlockedCount(record.level)),
                            traceNumbers("stars", stars, LevelProgress::kLevels),
                            traceNumbers("best", best, LevelProgress::kLevels),
                            traceNumbers("beyond_stars", beyondStars.data(), beyondStars.size()),
                            traceNumbers("beyond_best", beyondBest.data(), beyondBest.size()),
                            traceNumber("beyond_next", beyond.nextLevel()),
                            traceText("daily_day", dailyDay.c_str()),
                            traceNumber("daily_stars", daily.lastStars()),
                            traceNumber("daily_streak", daily.streak(today())),
                            traceNumber("daily_best_streak", daily.bestStreak())});
}
