// The ladder's steps as a table, and the seeds of the numbered and daily levels.
#include "game/levels/level_difficulty.h"

#include <algorithm>

#include "game/levels/generated_level.h"
#include "game/levels/level_random.h"

namespace levels {

namespace {

struct Step {
    int kinds;
    int colour;
    int length;
    int fallers;
    int holes;
    int ledges;
    int necks;
    int islands;
    int longestLength;
};

// Any-chain targets make up the five; the full bot wins every step on every proven seed.
constexpr Step kSteps[kTopStep + 1] = {
    // kinds, colour, length, fallers, holes, ledges, necks, islands, longest length
    {5, 1, 1, 0, 1, 1, 0, 0, 5}, {6, 1, 1, 1, 2, 1, 0, 0, 5}, {6, 2, 1, 1, 2, 1, 1, 0, 6},
    {6, 2, 2, 1, 2, 2, 0, 1, 6}, {6, 2, 2, 1, 3, 2, 1, 0, 7}, {6, 3, 1, 1, 2, 2, 0, 1, 7},
    {6, 2, 3, 0, 3, 2, 0, 1, 7},
};

constexpr std::uint64_t kShapeSalt = 0x7368617065ull;
constexpr std::uint64_t kBeyondSalt = 0x6265796f6e64ull;
constexpr std::uint64_t kDailySalt = 0x6461696c79ull;
// The daily level's step by weekday, Monday first: easy early in the week, the weekend's the
// hardest, but below the ladder's top that only the far levels after the pack reach.
constexpr int kWeekdaySteps[7] = {0, 1, 1, 2, 3, 3, 4};
// 1970-01-01 was a Thursday.
constexpr long long kEpochWeekday = 3;

}  // namespace

Difficulty ladderDifficulty(int step, std::uint64_t shapeSeed) {
    const Step& at = kSteps[std::clamp(step, 0, kTopStep)];
    LevelRandom shape(mixSeed(kShapeSalt, shapeSeed));
    Difficulty difficulty;
    difficulty.fieldRows = shape.between(8, kMostFieldRows);
    difficulty.fieldColumns = shape.between(9, kMostFieldColumns);
    difficulty.kinds = at.kinds;
    difficulty.holes = at.holes;
    difficulty.ledges = at.ledges;
    difficulty.necks = at.necks;
    difficulty.islands = at.islands;
    difficulty.targets.colour = at.colour;
    difficulty.targets.length = at.length;
    difficulty.targets.fallers = at.fallers;
    difficulty.longestLength = at.longestLength;
    difficulty.fallers = true;
    return difficulty;
}

int weekday(const CalendarDay& day) {
    const long long days = daysSinceEpoch(day) + kEpochWeekday;
    return static_cast<int>(((days % 7) + 7) % 7);
}

int beyondStep(int level) {
    return std::clamp(1 + (level - kFirstBeyondLevel) / kLevelsPerStep, 1, kTopStep);
}

std::uint64_t beyondSeed(int level) {
    return mixSeed(kBeyondSalt, static_cast<std::uint64_t>(level));
}

int dailyStep(const CalendarDay& day) {
    return kWeekdaySteps[weekday(day)];
}

std::uint64_t dailySeed(const CalendarDay& day) {
    return mixSeed(kDailySalt, static_cast<std::uint64_t>(daysSinceEpoch(day)));
}

}  // namespace levels
