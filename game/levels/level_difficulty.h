// How hard the levels made on the device are: one ladder of steps, each asking choosier targets
// and a more broken field than the one before. The levels after the pack climb it slowly from
// about level 50's mix of holes and overhangs; the daily level takes the weekday's step, easiest
// on Monday, hardest at the weekend.
#pragma once

#include <cstdint>

#include "game/core/calendar_day.h"
#include "game/levels/level_generator.h"

namespace levels {

// The ladder's top step: the hardest mix the full bot is still proven to win.
constexpr int kTopStep = 6;
// Levels after the pack that share one step.
constexpr int kLevelsPerStep = 15;

// The step's difficulty; the field's size (8..10 rows, 9..12 columns) is drawn from shapeSeed.
Difficulty ladderDifficulty(int step, std::uint64_t shapeSeed);

// 0 for Monday .. 6 for Sunday.
int weekday(const CalendarDay& day);

// The step of level `level` after the pack (kFirstBeyondLevel on), and the seed it is made from.
int beyondStep(int level);
std::uint64_t beyondSeed(int level);
// The step of the day's level, and its seed.
int dailyStep(const CalendarDay& day);
std::uint64_t dailySeed(const CalendarDay& day);

}  // namespace levels
