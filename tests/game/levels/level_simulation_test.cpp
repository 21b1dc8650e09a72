// The rules-only play on small fields laid by hand: the full bot and the beginner fill targets
// they can fill and run the clock out on those they cannot, the clock follows the pace's seconds
// per chain, one seed gives one play, and the board's shuffle moves only idle items.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "game/levels/level_generator.h"
#include "game/levels/level_random.h"
#include "game/levels/level_simulation.h"
#include "game/rules/cycle_rules.h"
#include "game/rules/rule_numbers.h"

namespace {

using levels::GeneratedLevel;
using levels::Pace;

rules::TargetRule target(rules::TargetRule::Kind kind, int value = 0) {
    rules::TargetRule rule;
    rule.kind = kind;
    rule.colour = kind == rules::TargetRule::Colour ? value : 0;
    rule.minLength = kind == rules::TargetRule::MinLength ? value : 0;
    return rule;
}

// An open field of 4 x 8 cells (6 x 10 with the ring) drawing `kinds` colours.
GeneratedLevel openField(int kinds, const std::vector<rules::TargetRule>& targets, int flags) {
    const int rows = 6;
    const int columns = 10;
    std::vector<int> codes;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            codes.push_back(r == 0 || c == 0 || r == rows - 1 || c == columns - 1 ? 0 : 1);
        }
    }
    GeneratedLevel level;
    level.sceneText = levels::sceneTextOf(kinds, rows, columns, codes);
    std::istringstream in(level.sceneText);
    std::string error;
    EXPECT_TRUE(readSceneHeader(in, 1, error) && readSceneSection(in, 1, level.scene, error))
        << error;
    level.targets = targets;
    level.generationFlags = flags;
    return level;
}

const std::vector<rules::TargetRule> kAnyChains(5, target(rules::TargetRule::AnyChain));

TEST(LevelSimulationTest, BothPacesWinAnOpenFieldOnTheirOwnClock) {
    const GeneratedLevel level = openField(3, kAnyChains, rules::kAllowJokers);
    struct Case {
        Pace pace;
        int tenthsPerChain;
    };
    for (const Case& test : {Case{Pace::Full, levels::kFullTenthsPerChain},
                             Case{Pace::Beginner, levels::kBeginnerTenthsPerChain}}) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            const levels::PlayResult played = levels::playLevel(level, test.pace, seed);
            const std::string what = (test.pace == Pace::Full ? "full, seed " : "beginner, seed ") +
                                     std::to_string(seed);
            EXPECT_TRUE(played.won) << what;
            // Five targets of 30 points each, every chain's points counted in the score.
            EXPECT_GE(played.score, 5 * rules::kChainTargetNeed) << what;
            EXPECT_GT(played.chains, 0) << what;
            EXPECT_EQ(played.seconds, played.chains * test.tenthsPerChain / 10) << what;
            const levels::PlayResult again = levels::playLevel(level, test.pace, seed);
            EXPECT_EQ(again.score, played.score) << what;
            EXPECT_EQ(again.chains, played.chains) << what;
        }
    }
    // The full bot's long chains fill the targets in fewer chains than a beginner's short ones.
    EXPECT_LT(levels::playLevel(level, Pace::Full, 9).chains,
              levels::playLevel(level, Pace::Beginner, 9).chains);
}

TEST(LevelSimulationTest, TargetsTheBoardCannotFillRunTheClockOut) {
    using Kind = rules::TargetRule::Kind;
    const int both = rules::kAllowJokers | rules::kAllowFallers;
    struct Case {
        const char* what;
        rules::TargetRule first;
        int flags;
        bool won;
    };
    const Case cases[] = {
        {"a colour the level never draws", target(Kind::Colour, 5), rules::kAllowJokers, false},
        {"a colour it draws", target(Kind::Colour, 2), rules::kAllowJokers, true},
        {"fallers that never come", target(Kind::Fallers), rules::kAllowJokers, false},
        {"fallers that come", target(Kind::Fallers), both, true},
        {"a chain longer than the field", target(Kind::MinLength, 40), rules::kAllowJokers, false},
        {"a chain of five", target(Kind::MinLength, 5), rules::kAllowJokers, true},
    };
    for (const Case& test : cases) {
        std::vector<rules::TargetRule> targets = kAnyChains;
        targets[0] = test.first;
        // Five colours keep the clusters small, so the lost runs' many chains are quick to plan.
        const GeneratedLevel level = openField(5, targets, test.flags);
        for (Pace pace : {Pace::Full, Pace::Beginner}) {
            const levels::PlayResult played = levels::playLevel(level, pace, 4);
            EXPECT_EQ(played.won, test.won) << test.what;
            if (!test.won) {
                EXPECT_EQ(played.seconds, rules::kLevelSeconds) << test.what;
            }
        }
    }
}

TEST(LevelSimulationTest, ACollectedFallerScoresItsPoints) {
    std::vector<rules::TargetRule> targets(5, target(rules::TargetRule::Fallers));
    const GeneratedLevel level = openField(3, targets, rules::kAllowJokers | rules::kAllowFallers);
    const levels::PlayResult played = levels::playLevel(level, Pace::Full, 2);
    ASSERT_TRUE(played.won);
    // Chains score too, so five fallers are the least the score holds.
    EXPECT_GE(played.score, 5 * rules::kFallerPoints);
}

TEST(LevelSimulationTest, AShuffleMovesOnlyIdleItemsAndKeepsThem) {
    rules::Board board;
    board.rows = 4;
    board.columns = 6;
    const int kinds[] = {0, 1, 2, 0, 1, 2, 0, 1};
    for (int i = 0; i < 8; ++i) {
        rules::CellState& cell = board.at({1 + i / 4, 1 + i % 4});
        cell.flags = rules::FieldCell;
        cell.item = rules::ItemState::Idle;
        cell.kind = kinds[i];
    }
    board.at({1, 1}).item = rules::ItemState::Busy;
    board.at({1, 1}).kind = 5;
    levels::LevelRandom random(3);
    bool changed = false;
    for (int shuffle = 0; shuffle < 5; ++shuffle) {
        ASSERT_TRUE(levels::shuffleBoard(board, random));
        std::vector<int> now;
        for (int i = 1; i < 8; ++i) {
            const rules::CellState& cell = board.at({1 + i / 4, 1 + i % 4});
            now.push_back(cell.kind);
            changed = changed || cell.kind != kinds[i];
        }
        EXPECT_EQ(board.at({1, 1}).kind, 5);
        std::sort(now.begin(), now.end());
        EXPECT_EQ(now, (std::vector<int>{0, 0, 1, 1, 1, 2, 2}));
    }
    EXPECT_TRUE(changed);

    rules::Board lonely;
    lonely.rows = 3;
    lonely.columns = 3;
    lonely.at({1, 1}).item = rules::ItemState::Idle;
    EXPECT_FALSE(levels::shuffleBoard(lonely, random));
}

}  // namespace
