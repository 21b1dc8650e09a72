// The slow step's rules: one falling step, the refill of spawn cells with the draws it takes, and
// the fallers collected on the bottom row.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/rules/cycle_rules.h"
#include "game/rules/rule_numbers.h"
#include "tests/rules/laid_board.h"

namespace {

using rules::Cell;
using rules_test::draw;
using rules_test::FixedDraws;
using rules_test::lay;

// A board before and after one fallStep, with the moves in the order they must be reported. dx is
// the change of column: {1, 1} to {2, 2} has dx 1, a straight fall 0.
struct FallCase {
    const char* what;
    std::vector<std::string> before;
    std::vector<std::string> after;  // moved items are busy ('b') for the rest of the step
    std::vector<rules::Fall> falls;
};

class FallTest : public ::testing::TestWithParam<FallCase> {};

// The drawing shows where items end but not which one moved there, so the list of falls is checked
// too. The count is asserted first because the loop indexes the expected list by it.
TEST_P(FallTest, MovesEachItemOneRowAtMost) {
    const FallCase& c = GetParam();
    rules::Board board = lay(c.before);
    const rules::FixedList<rules::Fall> falls = rules::fallStep(board);
    EXPECT_EQ(draw(board), c.after) << c.what;
    ASSERT_EQ(falls.count, static_cast<int>(c.falls.size())) << c.what;
    for (int i = 0; i < falls.count; ++i) {
        const rules::Fall& got = falls.items[i];
        const rules::Fall& want = c.falls[static_cast<size_t>(i)];
        EXPECT_TRUE(got.from == want.from && got.to == want.to && got.dx == want.dx)
            << c.what << ": fall " << i;
    }
}

// The column is worked from the bottom: {5, 1} drops into the hole at {6, 1}, which frees {5, 1}
// for the item above, and so on up, so five items move in one step. The two boards with a 1 at {1,
// 3} differ in the cell below it: while {2, 3} is empty the item falls straight, and once a 2
// fills it the item slides to {2, 2}. In the fifth case the 1 stands on a wall and could slide
// either way, but the items at its sides fall straight into both cells first.
INSTANTIATE_TEST_SUITE_P(
    Boards, FallTest,
    ::testing::Values(FallCase{"a column over one hole moves down whole, the lowest first",
                               {"###", "#0#", "#1#", "#2#", "#3#", "#4#", "#.#", "###"},
                               {"###", "#.#", "#b#", "#b#", "#b#", "#b#", "#b#", "###"},
                               {{{5, 1}, {6, 1}, 0},
                                {{4, 1}, {5, 1}, 0},
                                {{3, 1}, {4, 1}, 0},
                                {{2, 1}, {3, 1}, 0},
                                {{1, 1}, {2, 1}, 0}}},
                      FallCase{"nothing above: the item above left slides down right",
                               {"####", "#0##", "#5.#", "####"},
                               {"####", "#.##", "#5b#", "####"},
                               {{{1, 1}, {2, 2}, 1}}},
                      FallCase{"the item above right falls straight into the empty cell beside",
                               {"#####", "##.1#", "##..#", "#####"},
                               {"#####", "##..#", "##.b#", "#####"},
                               {{{1, 3}, {2, 3}, 0}}},
                      FallCase{"the item above right slides down left when the cell beside is full",
                               {"#####", "##.1#", "##.2#", "#####"},
                               {"#####", "##..#", "##b2#", "#####"},
                               {{{1, 3}, {2, 2}, -1}}},
                      FallCase{"straight down comes before the sides",
                               {"#####", "#012#", "#.#.#", "#####"},
                               {"#####", "#.1.#", "#b#b#", "#####"},
                               {{{1, 1}, {2, 1}, 0}, {{1, 3}, {2, 3}, 0}}},
                      FallCase{"busy and dying items stay",
                               {"####", "#bx#", "#..#", "####"},
                               {"####", "#bx#", "#..#", "####"},
                               {}},
                      FallCase{"a cell outside the field takes nothing",
                               {"###", "#0#", "###"},
                               {"###", "#0#", "###"},
                               {}}),
    [](const ::testing::TestParamInfo<FallCase>& info) { return std::to_string(info.index); });

// A Generation keeps only a pointer to its kinds, so the list must outlive it. Each kind equals
// its index, so a draw of 8 reads as 8 % 6 = 2.
const std::vector<int> kSixKinds = {0, 1, 2, 3, 4, 5};

// draws are the numbers handed out in turn, and drawn is how many of them must be used. A case may
// offer more than it needs, which shows that a draw was skipped.
struct DrawCase {
    const char* what;
    int flags;
    int liveJokers;
    int liveFallers;
    std::vector<int> draws;
    std::set<int> excluded;
    int kind;
    size_t drawn;
};

class DrawKindTest : public ::testing::TestWithParam<DrawCase> {};

// The number of draws matters as much as the kind: one draw too many or too few would shift each
// later result taken from the same sequence.
TEST_P(DrawKindTest, DrawsTheKindWithTheDrawsTheGameTakes) {
    const DrawCase& c = GetParam();
    rules::Generation generation;
    generation.kinds = &kSixKinds;
    generation.flags = c.flags;
    generation.liveJokers = c.liveJokers;
    generation.liveFallers = c.liveFallers;
    FixedDraws random(c.draws);
    EXPECT_EQ(rules::drawItemKind(generation, random, c.excluded), c.kind) << c.what;
    EXPECT_EQ(random.drawn(), c.drawn) << c.what;
}

constexpr int kJ = rules::kAllowJokers;
constexpr int kF = rules::kAllowFallers;

// The colour is always drawn first, then the joker, then the faller, and a later hit replaces the
// colour. Jokers hit on 10 and 30, both 10 modulo 20, and miss on 9; six live jokers stop the draw
// altogether. Fallers hit on 20 and 35 and miss on 6; with none live one comes without a draw, and
// with three live none comes. So {3, 9, 35} with two fallers live means colour 3, no joker, a
// faller. With kinds 0 to 2 excluded, the draw 1 lands on an excluded kind and gives 3.
INSTANTIATE_TEST_SUITE_P(
    Draws, DrawKindTest,
    ::testing::Values(
        DrawCase{"a colour", 0, 0, 0, {8}, {}, 2, 1},
        DrawCase{"jokers: a hit", kJ, 0, 0, {3, 10}, {}, rules::kJoker, 2},
        DrawCase{"jokers: a hit modulo 20", kJ, 0, 0, {3, 30}, {}, rules::kJoker, 2},
        DrawCase{"jokers: a miss", kJ, 0, 0, {3, 9}, {}, 3, 2},
        DrawCase{"jokers: five live still draw", kJ, 5, 0, {3, 10}, {}, rules::kJoker, 2},
        DrawCase{"jokers: six live do not", kJ, 6, 0, {3, 10}, {}, 3, 1},
        DrawCase{"fallers: none live gives one at once", kF, 0, 0, {3}, {}, rules::kFaller, 1},
        DrawCase{"fallers: a hit", kF, 1, 1, {3, 20}, {}, rules::kFaller, 2},
        DrawCase{"fallers: a miss", kF, 0, 1, {3, 6}, {}, 3, 2},
        DrawCase{"fallers: three live do not", kF, 0, 3, {3, 5}, {}, 3, 1},
        DrawCase{"both: a joker hit takes no faller draw",
                 kJ | kF,
                 0,
                 1,
                 {3, 10, 5},
                 {},
                 rules::kJoker,
                 2},
        DrawCase{
            "both: a joker miss, no faller live", kJ | kF, 0, 0, {3, 9}, {}, rules::kFaller, 2},
        DrawCase{
            "both: a joker miss, a faller hit", kJ | kF, 0, 2, {3, 9, 35}, {}, rules::kFaller, 3},
        DrawCase{"an excluded kind gives way to the first free one", 0, 0, 0, {1}, {0, 1, 2}, 3, 1},
        DrawCase{"every kind excluded: the last", 0, 0, 0, {1}, {0, 1, 2, 3, 4, 5}, 5, 1}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return std::to_string(info.index); });

// An empty list has nothing for a draw to pick from, so the answer must come before the first draw
// is taken, leaving the sequence as it was.
TEST(DrawKind, NoKindsNoItemAndNoDraw) {
    const std::vector<int> none;
    rules::Generation generation;
    generation.kinds = &none;
    FixedDraws random({1});
    EXPECT_EQ(rules::drawItemKind(generation, random), rules::kNoItem);
    EXPECT_EQ(random.drawn(), 0u);
}

// Row 1 holds the spawn cells, so the empty cells of row 2 stay empty. The draws 7 and 11 give 7 %
// 6 = 1 at {1, 1} and 11 % 6 = 5 at {1, 3}; the 3 between them takes no draw. New items are busy,
// like those that have just fallen.
TEST(Refill, FillsEmptySpawnCellsRowByRowAndOnlyThem) {
    rules::Board board = lay({"#####", "#.3.#", "#...#", "#####"}, 1);
    rules::Generation generation;
    generation.kinds = &kSixKinds;
    FixedDraws random({7, 11});
    const rules::FixedList<rules::NewItem> created = rules::refill(board, generation, random);
    EXPECT_EQ(draw(board), (std::vector<std::string>{"#####", "#b3b#", "#...#", "#####"}));
    ASSERT_EQ(created.count, 2);
    EXPECT_EQ(created.items[0].cell, (Cell{1, 1}));
    EXPECT_EQ(created.items[0].kind, 1);
    EXPECT_EQ(created.items[1].cell, (Cell{1, 3}));
    EXPECT_EQ(created.items[1].kind, 5);
}

TEST(Refill, TheLiveCountsFollowTheNewItems) {
    // The first faller comes at once; the second needs a hit; then two are live and the third
    // needs one more; after three the cap stops them.
    rules::Board board = lay({"######", "#....#", "######"}, 1);
    rules::Generation generation;
    generation.kinds = &kSixKinds;
    generation.flags = rules::kAllowFallers;
    // Split by cell, the draws are 0, then 1 and 5, then 2 and 20, then 3. The first and last
    // cells take only the colour draw: with no faller live one is certain, and with three live
    // none is tried. The colours 0, 1 and 2 are drawn and then given up for the fallers.
    FixedDraws random({0, 1, 5, 2, 20, 3});
    const rules::FixedList<rules::NewItem> created = rules::refill(board, generation, random);
    ASSERT_EQ(created.count, 4);
    EXPECT_EQ(created.items[0].kind, rules::kFaller);
    EXPECT_EQ(created.items[1].kind, rules::kFaller);
    EXPECT_EQ(created.items[2].kind, rules::kFaller);
    EXPECT_EQ(created.items[3].kind, 3);
    // refill writes the new count back into the generation it was given, which is how the cap can
    // take hold within a single refill.
    EXPECT_EQ(generation.liveFallers, 3);
    EXPECT_EQ(random.drawn(), 6u);
}

// The faller in row 1 stays, since only the bottom row is collected, and so does the 1 between the
// two collected ones. The first faller fills the Fallers target, so the second passes on to the
// AnyChain target and adds kFallerPoints there. Swapping the targets would change both results.
TEST(CollectFallers, TakesTheBottomRowsFallersAndOffersEachToTheTargets) {
    rules::Board board = lay({"######", "#F...#", "#.F1F#", "######"});
    rules::TargetState targets[] = {
        {{rules::TargetRule::Fallers, 0, 0}, 0, rules::kFallerTargetNeed, true},
        {{rules::TargetRule::AnyChain, 0, 0}, 0, rules::kChainTargetNeed, true},
    };
    const rules::FixedList<rules::CollectedFaller> collected =
        rules::collectFallers(board, targets, 2);
    ASSERT_EQ(collected.count, 2);
    EXPECT_EQ(collected.items[0].cell, (Cell{2, 2}));
    EXPECT_EQ(collected.items[0].target.index, 0);
    EXPECT_TRUE(collected.items[0].target.full);
    EXPECT_EQ(collected.items[1].cell, (Cell{2, 4}));
    EXPECT_EQ(collected.items[1].target.index, 1);
    EXPECT_FALSE(collected.items[1].target.full);
    EXPECT_EQ(targets[1].count, rules::kFallerPoints);
    EXPECT_EQ(draw(board), (std::vector<std::string>{"######", "#F...#", "#.x1x#", "######"}));
    // A collected faller is marked and left dying, just like the items of a chain, so it cannot be
    // counted a second time in the same cycle.
    EXPECT_NE(board.at({2, 2}).flags & rules::CountedMark, 0u);
}

}  // namespace
