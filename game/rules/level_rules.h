// The level's decision: going on, every target filled (the board takes no more chains and the
// clock stands still while the targets sink away), won once they are gone, or lost to the clock.
#pragma once

namespace rules {

enum class LevelDecision { Playing, Filled, Won, Lost };

struct LevelState {
    int targetsLeft = 0;    // targets not yet gone
    int targetsFilled = 0;  // of those, the ones filled
    int timeLeft = 0;       // seconds
};

LevelDecision decideLevel(const LevelState& level);

// One tick of the level clock, from the seconds left before it.
struct ClockTick {
    int timeLeft = 0;
    bool warning = false;  // the warning beep: at 60 and 30 seconds and the last five
};
ClockTick tickClock(int timeLeft);

// The points of a won level's seconds left.
int timeBonus(int timeLeft);

// Whether winning the level completes the pack.
bool completesPack(int level, int levelCount);

}  // namespace rules
