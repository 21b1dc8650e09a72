// The level's decision, its clock and its time bonus.
#include <gtest/gtest.h>

#include <climits>

#include "game/rules/level_rules.h"
#include "game/rules/rule_numbers.h"

namespace {

using rules::LevelDecision;

// Checks how a level is decided, how its clock ticks and warns, how left-over time is scored and
// when a pack is complete. The decision cases run as a table through one parameterised test. The
// clock test passes each tick's remaining time on to the same decision, so the clock and the
// decision have to agree on the second that loses the level.
struct DecisionCase {
    const char* what;
    rules::LevelState level;
    LevelDecision expected;
};

class DecisionTest : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(DecisionTest, DecidesTheLevel) {
    const DecisionCase& c = GetParam();
    EXPECT_EQ(rules::decideLevel(c.level), c.expected) << c.what;
}

// The rows with no time left fix the precedence: {2, 2, 0} is Filled and {0, 0, 0} is Won, so the
// clock loses a level only while targets are unfilled. Tests are named by index because GoogleTest
// names cannot hold the spaces in `what`.
INSTANTIATE_TEST_SUITE_P(
    Levels, DecisionTest,
    ::testing::Values(DecisionCase{"targets to fill", {5, 2, 300}, LevelDecision::Playing},
                      DecisionCase{"the last second", {5, 4, 1}, LevelDecision::Playing},
                      DecisionCase{"every target filled", {3, 3, 300}, LevelDecision::Filled},
                      DecisionCase{
                          "filled as the clock runs out", {2, 2, 0}, LevelDecision::Filled},
                      DecisionCase{"every target gone", {0, 0, 300}, LevelDecision::Won},
                      DecisionCase{"gone as the clock runs out", {0, 0, 0}, LevelDecision::Won},
                      DecisionCase{"out of time", {5, 4, 0}, LevelDecision::Lost}),
    [](const ::testing::TestParamInfo<DecisionCase>& info) { return std::to_string(info.index); });

TEST(Clock, WarnsAtSixtyThirtyAndTheLastFiveSecondsAndLosesOnTheLast) {
    for (int before = 70; before >= 1; --before) {
        const rules::ClockTick tick = rules::tickClock(before);
        EXPECT_EQ(tick.timeLeft, before - 1);
        // The warning goes by the time before the tick: the tick from 60 to 59 warns, the one from
        // 61 to 60 does not.
        const bool warned = before == 60 || before == 30 || before <= 5;
        EXPECT_EQ(tick.warning, warned) << before;
        // Five targets with none filled leave the clock as the only thing that can end the level.
        const LevelDecision decision = rules::decideLevel({5, 0, tick.timeLeft});
        EXPECT_EQ(decision == LevelDecision::Lost, before == 1) << before;
    }
}

TEST(TimeBonus, IsTwoPointsASecondHeldToIntsRange) {
    EXPECT_EQ(rules::timeBonus(100), 100 * rules::kTimeBonusPerSecond);
    EXPECT_EQ(rules::timeBonus(0), 0);
    // Two points a second would overflow int here, so the bonus has to stop at INT_MAX.
    EXPECT_EQ(rules::timeBonus(INT_MAX), INT_MAX);
}

TEST(Pack, TheLastLevelCompletesIt) {
    EXPECT_FALSE(rules::completesPack(7, rules::kLevelsPerPack));
    EXPECT_FALSE(rules::completesPack(rules::kLevelsPerPack - 1, rules::kLevelsPerPack));
    EXPECT_TRUE(rules::completesPack(rules::kLevelsPerPack, rules::kLevelsPerPack));
    EXPECT_TRUE(rules::completesPack(rules::kLevelsPerPack + 1, rules::kLevelsPerPack));
}

}  // namespace
