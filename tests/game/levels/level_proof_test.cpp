// The proof: a level the full bot cannot win on every run is refused, whatever makes it
// unwinnable; a proven one gets its grade from the beginner's wins and its star scores from the
// full runs; the levels made on the device follow from their number or date alone.
#include <gtest/gtest.h>

#include <string>

#include "game/levels/generated_level.h"
#include "game/levels/level_difficulty.h"
#include "game/levels/level_generator.h"
#include "game/levels/level_proof.h"
#include "game/rules/cycle_rules.h"

namespace {

using levels::Grade;

// The counts sit close to the band edges. Of 8 runs, 6 wins (75 percent) are Easy and 5 (62.5)
// Medium, while 3 (37.5) are Medium and 2 (25) Hard. With 3 runs, 2 wins (67) must still be Easy
// and 1 (33) Medium, so the bands go by share and not by count.
TEST(LevelProofTest, GradeBandsFollowTheBeginnersShareOfWins) {
    struct Case {
        int wins, runs;
        Grade grade;
    };
    const Case cases[] = {
        {8, 8, Grade::Easy},   {6, 8, Grade::Easy},   {5, 8, Grade::Medium},
        {3, 8, Grade::Medium}, {2, 8, Grade::Hard},   {0, 8, Grade::Hard},
        {2, 3, Grade::Easy},   {1, 3, Grade::Medium}, {0, 3, Grade::Hard},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(levels::gradeFor(test.wins, test.runs), test.grade)
            << test.wins << " of " << test.runs;
    }
}

// Seed and difficulty are fixed, so the tests start from the same level on each run. Five kinds
// mean colours 0 to 4. If the generator gives nothing, value() throws and the test fails there.
levels::GeneratedLevel candidate() {
    levels::Difficulty difficulty;
    difficulty.fieldRows = 6;
    difficulty.fieldColumns = 8;
    difficulty.kinds = 5;
    difficulty.targets.colour = 1;
    return levels::generateLevel(31, difficulty).value();
}

TEST(LevelProofTest, ALevelMadeUnwinnableIsRefused) {
    using Kind = rules::TargetRule::Kind;
    struct Case {
        const char* what;
        Kind kind;
        int value;
        int flags;
    };
    // Each value lies just out of reach: colour 5 is one past the last of five, the faller case
    // leaves out the flag that lets fallers come, and a chain of 60 exceeds the 6 x 8 = 48 cells
    // the field can have at most.
    const Case cases[] = {
        {"a colour the level never draws", Kind::Colour, 5, rules::kAllowJokers},
        {"a faller target on a level without fallers", Kind::Fallers, 0, rules::kAllowJokers},
        {"a chain longer than the field holds", Kind::MinLength, 60, rules::kAllowJokers},
    };
    const levels::GeneratedLevel sound = candidate();
    const levels::Proof proven = levels::proveLevel(sound, 8);
    // The unchanged level must be proven first; otherwise the refusals below could come from the
    // level itself and not from the change made to it.
    ASSERT_TRUE(proven.proven);
    EXPECT_GT(proven.twoStarScore, 0);
    EXPECT_LE(proven.twoStarScore, proven.threeStarScore);
    for (const Case& test : cases) {
        // A new copy for each case keeps one change from leaking into the next. The value goes
        // into both colour and length, since the kind decides which of them matters.
        levels::GeneratedLevel broken = sound;
        broken.targets[0].kind = test.kind;
        broken.targets[0].colour = test.value;
        broken.targets[0].minLength = test.value;
        broken.generationFlags = test.flags;
        EXPECT_FALSE(levels::proveLevel(broken, 8).proven) << test.what;
    }
}

TEST(LevelProofTest, AProvenLevelFollowsFromItsSeedAndCarriesItsProof) {
    const levels::Difficulty difficulty = levels::ladderDifficulty(2, 5);
    const auto first = levels::makeProvenLevel(5, difficulty);
    const auto again = levels::makeProvenLevel(5, difficulty);
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(first->sceneText, again->sceneText);
    EXPECT_EQ(first->grade, again->grade);
    EXPECT_EQ(first->twoStarScore, again->twoStarScore);
    EXPECT_EQ(first->threeStarScore, again->threeStarScore);
    EXPECT_GE(first->candidates, 1);
    // The count includes the level that was accepted, so it starts at 1 and may reach the limit.
    EXPECT_LE(first->candidates, levels::kMaxCandidates);
    // The time is checked for its sign and not against the second run, because unlike the other
    // results it need not repeat.
    EXPECT_GE(first->proofMs, 0);
    EXPECT_GT(first->twoStarScore, 0);
    EXPECT_LE(first->twoStarScore, first->threeStarScore);
}

TEST(LevelProofTest, TheDayAndTheNumberGiveTheLevelAndItsStep) {
    struct Day {
        const char* date;
        int weekday;
        int step;
    };
    // Weekdays count from Monday as 0. Thursday shares step 2 and Sunday is step 4, so the step is
    // not simply the weekday. The last date lies three days before the epoch and checks that a
    // negative day number still gives a weekday from 0 to 6.
    const Day days[] = {{"2027-01-04", 0, 0}, {"2027-01-05", 1, 1}, {"2027-01-01", 4, 3},
                        {"2027-01-03", 6, 4}, {"1970-01-01", 3, 2}, {"1969-12-29", 0, 0}};
    for (const Day& test : days) {
        CalendarDay day;
        ASSERT_TRUE(parseDay(test.date, &day));
        EXPECT_EQ(levels::weekday(day), test.weekday) << test.date;
        EXPECT_EQ(levels::dailyStep(day), test.step) << test.date;
    }
    // The first kLevelsPerStep numbers share step 1, the next number begins step 2, and a very
    // large number stays at the top step.
    EXPECT_EQ(levels::beyondStep(levels::kFirstBeyondLevel), 1);
    EXPECT_EQ(levels::beyondStep(levels::kFirstBeyondLevel + levels::kLevelsPerStep - 1), 1);
    EXPECT_EQ(levels::beyondStep(levels::kFirstBeyondLevel + levels::kLevelsPerStep), 2);
    EXPECT_EQ(levels::beyondStep(100000), levels::kTopStep);

    CalendarDay monday;
    ASSERT_TRUE(parseDay("2027-01-04", &monday));
    const auto today = levels::dailyLevel(monday);
    const auto again = levels::dailyLevel(monday);
    ASSERT_TRUE(today.has_value());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(today->sceneText, again->sceneText);
    // Seven days later is again a Monday with the same step, so the texts must differ because of
    // the date and not because of another difficulty.
    EXPECT_NE(today->sceneText, levels::dailyLevel(dayFromEpochDays(daysSinceEpoch(monday) + 7))
                                    .value_or(levels::GeneratedLevel())
                                    .sceneText);
    const auto level = levels::beyondLevel(levels::kFirstBeyondLevel);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->sceneText, levels::beyondLevel(levels::kFirstBeyondLevel)->sceneText);
    EXPECT_NE(level->sceneText, levels::beyondLevel(levels::kFirstBeyondLevel + 1)->sceneText);
}

}  // namespace
