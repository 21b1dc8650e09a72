// Target acceptance by kind, and where a scored chain's points go.
#include <gtest/gtest.h>

#include "game/rules/rule_numbers.h"
#include "game/rules/target_rules.h"

namespace {

using rules::TargetRule;

// Checks which chains and fallers a target accepts, then how an offer picks one target and adds
// the points to it. The table covers acceptance alone, one rule against one length and kind. The
// offer tests lay out small arrays of targets and read them back afterwards, since an offer
// changes the chosen target's count and idle flag in place.
struct TakesCase {
    const char* what;
    TargetRule rule;
    int length;
    int kind;
    bool takes;
};

class TakesTest : public ::testing::TestWithParam<TakesCase> {};

TEST_P(TakesTest, TakesOnlyWhatItsKindTakes) {
    const TakesCase& c = GetParam();
    EXPECT_EQ(rules::takes(c.rule, c.length, c.kind), c.takes) << c.what;
}

// Each rule gives its kind, then a colour, then a least length; a number its kind has no use for
// is left 0.
const TargetRule kAny{TargetRule::AnyChain, 0, 0};
const TargetRule kRed{TargetRule::Colour, 2, 0};
const TargetRule kFive{TargetRule::MinLength, 0, 5};
const TargetRule kFallers{TargetRule::Fallers, 0, 0};

// Near misses matter most here: nine items of colour 3 do not make up for the wrong colour, jokers
// alone do not count as colour 2, and length 4 fails where 5 passes.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TakesTest,
    ::testing::Values(TakesCase{"any: a chain", kAny, 3, 4, true},
                      TakesCase{"any: jokers only", kAny, 3, rules::kJoker, true},
                      TakesCase{"any: a faller", kAny, 1, rules::kFaller, true},
                      TakesCase{"colour: its own", kRed, 3, 2, true},
                      TakesCase{"colour: another", kRed, 9, 3, false},
                      TakesCase{"colour: jokers only", kRed, 3, rules::kJoker, false},
                      TakesCase{"colour: a faller", kRed, 1, rules::kFaller, false},
                      TakesCase{"length: shorter", kFive, 4, 0, false},
                      TakesCase{"length: as long", kFive, 5, 0, true},
                      TakesCase{"length: longer, any colour", kFive, 8, 5, true},
                      TakesCase{"length: a faller", kFive, 1, rules::kFaller, false},
                      TakesCase{"fallers: a faller", kFallers, 1, rules::kFaller, true},
                      TakesCase{"fallers: a chain", kFallers, 9, 0, false}),
    [](const ::testing::TestParamInfo<TakesCase>& info) { return std::to_string(info.index); });

TEST(OfferToTargets, GoesToTheLowestIdleTargetThatTakesIt) {
    rules::TargetState targets[] = {
        {kRed, 0, 30, true},
        {kAny, 0, 30, false},  // still entering
        {kFive, 0, 30, true},
        {kAny, 0, 30, true},
    };
    // A chain of six in colour 1, worth 4 points. Target 0 wants colour 2 and target 1 is not
    // idle, so target 2 takes it, as 6 reaches its least length of 5. Target 3 would take it too
    // but comes later.
    const rules::TargetFill fill = rules::offerToTargets(targets, 4, 6, 1, 4);
    EXPECT_EQ(fill.index, 2);
    EXPECT_FALSE(fill.full);
    EXPECT_EQ(targets[2].count, 4);
    // With 4 of 30 points the target is not full, so it stays idle and open to further chains.
    EXPECT_TRUE(targets[2].idle);
    EXPECT_EQ(targets[3].count, 0);
}

TEST(OfferToTargets, NoTargetTakingItLosesThePoints) {
    rules::TargetState targets[] = {{kRed, 0, 30, true}, {kFallers, 0, 10, true}};
    const rules::TargetFill fill = rules::offerToTargets(targets, 2, 4, 1, 2);
    // An index of -1 means no target took the chain, and both counts stay as they were.
    EXPECT_EQ(fill.index, -1);
    EXPECT_EQ(targets[0].count, 0);
    EXPECT_EQ(targets[1].count, 0);
}

TEST(OfferToTargets, OverflowIsLostAndTheNextChainGoesToTheNextTarget) {
    rules::TargetState targets[] = {{kAny, 28, 30, true}, {kAny, 0, 30, true}};
    const rules::TargetFill first = rules::offerToTargets(targets, 2, 7, 0, 5);
    EXPECT_EQ(first.index, 0);
    EXPECT_TRUE(first.full);
    // 28 + 5 gives 33: the count may pass the need of 30, and the 3 points over are not handed to
    // target 1.
    EXPECT_EQ(targets[0].count, 33);
    // Filling clears the idle flag, which is what sends the next chain past this target to target
    // 1.
    EXPECT_FALSE(targets[0].idle);
    EXPECT_EQ(targets[1].count, 0);

    const rules::TargetFill second = rules::offerToTargets(targets, 2, 3, 0, 1);
    EXPECT_EQ(second.index, 1);
    EXPECT_EQ(targets[1].count, 1);
}

TEST(OfferToTargets, OneFallerFillsAFallerTarget) {
    // Need and points both come from the rules' constants, so this fails if one faller's points no
    // longer reach the need.
    rules::TargetState target{kFallers, 0, rules::kFallerTargetNeed, true};
    const rules::TargetFill fill =
        rules::offerToTargets(&target, 1, 1, rules::kFaller, rules::kFallerPoints);
    EXPECT_EQ(fill.index, 0);
    EXPECT_TRUE(fill.full);
}

}  // namespace
