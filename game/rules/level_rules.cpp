// The level's decision and its clock.
#include "game/rules/level_rules.h"

#include "game/core/saturating.h"
#include "game/rules/rule_numbers.h"

namespace rules {

// Tests for no targets left before comparing filled ones, since 0 >= 0 would read as Filled, and
// checks the clock last, so filling the final target at zero seconds does not lose.
LevelDecision decideLevel(const LevelState& level) {
    if (level.targetsLeft == 0) {
        return LevelDecision::Won;
    }
    if (level.targetsFilled >= level.targetsLeft) {
        return LevelDecision::Filled;
    }
    return level.timeLeft <= 0 ? LevelDecision::Lost : LevelDecision::Playing;
}

ClockTick tickClock(int timeLeft) {
    ClockTick tick;
    tick.timeLeft = timeLeft - 1;
    // Tests the seconds before the tick: 60 warns and returns 59.
    tick.warning = timeLeft == 60 || timeLeft == 30 || timeLeft < 6;
    return tick;
}

int timeBonus(int timeLeft) {
    return saturatingMultiply(kTimeBonusPerSecond, timeLeft);
}

bool completesPack(int level, int levelCount) {
    return level >= levelCount;
}

}  // namespace rules
