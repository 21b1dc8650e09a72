// The chain rules on boards laid by hand: which cells link and with which kind, what a released
// chain scores and removes, and the move check's chain of three.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/chain_rules.h"
#include "tests/rules/laid_board.h"

namespace {

using rules::Cell;
using rules_test::lay;

// Three rows of five inside a ring: colours 0..2, a joker, a faller, a busy and a dying item.
const std::vector<std::string> kLinkBoard = {
    "#######",  //
    "#00J1F#",  //
    "#0b2x1#",  //
    "#JJ.01#",  //
    "#######",
};

// One question to linkKind: may cell follow chain, whose kind so far is chainKind? Cells are {row,
// column} and count the ring, so {1, 1} is the first item inside it. The expected value is the
// chain's kind after the join, or kNoJoin.
struct LinkCase {
    const char* what;
    std::vector<Cell> chain;
    int chainKind;
    Cell cell;
    int expected;
};

class LinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkTest, LinksOrRefusesTheCell) {
    const LinkCase& c = GetParam();
    const rules::Board board = lay(kLinkBoard);
    EXPECT_EQ(rules::linkKind(board, c.chain.data(), static_cast<int>(c.chain.size()), c.chainKind,
                              c.cell),
              c.expected)
        << c.what;
}

// Most refusals have a single cause. The cell two rows away holds a joker, which would suit any
// colour, so only the distance can refuse it. After the joker at {1, 3} the 1 at {1, 4} turns the
// kind from kJoker to 1, while a joker added to colour 0 leaves it 0. An empty chain starts as
// kJoker and takes its first cell without a neighbour. Test names are built from the index because
// gtest allows no spaces in them; the text in what appears on failure.
INSTANTIATE_TEST_SUITE_P(
    Cells, LinkTest,
    ::testing::Values(
        LinkCase{"same colour, beside", {{1, 1}}, 0, {1, 2}, 0},
        LinkCase{"same colour, diagonal", {{1, 2}}, 0, {2, 1}, 0},
        LinkCase{"two rows away", {{1, 1}}, 0, {3, 1}, rules::kNoJoin},
        LinkCase{"other colour", {{1, 2}}, 0, {2, 3}, rules::kNoJoin},
        LinkCase{"a joker keeps the colour", {{1, 2}}, 0, {1, 3}, 0},
        LinkCase{"a colour after jokers only sets it", {{1, 3}}, rules::kJoker, {1, 4}, 1},
        LinkCase{"joker on joker", {{3, 1}}, rules::kJoker, {3, 2}, rules::kJoker},
        LinkCase{"a faller never joins", {{1, 4}}, 1, {1, 5}, rules::kNoJoin},
        LinkCase{"a busy item does not join", {{1, 1}}, 0, {2, 2}, rules::kNoJoin},
        LinkCase{"a dying item does not join", {{2, 5}}, 1, {2, 4}, rules::kNoJoin},
        LinkCase{"an empty cell", {{2, 3}}, 2, {3, 3}, rules::kNoJoin},
        LinkCase{"the ring", {{1, 1}}, 0, {0, 1}, rules::kNoJoin},
        LinkCase{"off the grid", {{0, 0}}, 0, {-1, 0}, rules::kNoJoin},
        LinkCase{"already in the chain", {{1, 1}, {1, 2}, {2, 1}}, 0, {1, 2}, rules::kNoJoin},
        LinkCase{"a first cell", {}, rules::kJoker, {1, 1}, 0}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::to_string(info.index); });

// In the second chain {3, 3} is empty and is passed over, {1, 3} is a joker and {1, 4} holds a 1,
// so the kind is 1. Only a chain with nothing but jokers stays kJoker.
TEST(ChainKind, IsTheFirstItemThatIsNoJokerSkippingEmptyCells) {
    const rules::Board board = lay(kLinkBoard);
    const std::vector<Cell> jokers = {{1, 3}, {3, 1}};
    EXPECT_EQ(rules::chainKindOf(board, jokers.data(), 2), rules::kJoker);
    const std::vector<Cell> emptyFirst = {{3, 3}, {1, 3}, {1, 4}};
    EXPECT_EQ(rules::chainKindOf(board, emptyFirst.data(), 3), 1);
    const std::vector<Cell> jokerThenColour = {{3, 1}, {2, 1}};
    EXPECT_EQ(rules::chainKindOf(board, jokerThenColour.data(), 2), 0);
}

// The length is passed apart from the cells, so one array of two serves lengths 0, 1 and 2. An
// index of -1 means that no target took the chain. The board is compared as a whole and the
// counted mark is checked on its own, since a mark left behind would keep the item from being
// removed by a later chain.
TEST(ChainOffer, TooShortAChainIsDroppedWithoutTouchingBoardOrTargets) {
    for (int length : {0, 1, 2}) {
        rules::Board board = lay(kLinkBoard);
        rules::TargetState target{rules::TargetRule(), 0, 30, true};
        const std::vector<Cell> chain = {{1, 1}, {1, 2}};
        const rules::ChainOffer offer =
            rules::offerChain(board, chain.data(), length, 0, &target, 1, 0);
        EXPECT_FALSE(offer.accepted) << length;
        EXPECT_TRUE(offer.removed.empty()) << length;
        EXPECT_EQ(offer.target.index, -1) << length;
        EXPECT_EQ(target.count, 0) << length;
        EXPECT_EQ(rules_test::draw(board), kLinkBoard) << length;
        EXPECT_EQ(board.at({1, 1}).flags & rules::CountedMark, 0u) << length;
    }
}

struct ScoreCase {
    int length;
    int points;
};

class ChainScoreTest : public ::testing::TestWithParam<ScoreCase> {};

// The row has seven items, so a longer case needs a wider board. The target grows by the points,
// not by the number of cells: five cells add 3. Removal here means that the item is set to Dying
// and its cell gets the counted mark; the item does not vanish at once.
TEST_P(ChainScoreTest, ScoresLengthLessTwoAndRemovesEveryCell) {
    const ScoreCase& c = GetParam();
    rules::Board board = lay({"#########", "#3333333#", "#########"});
    std::vector<Cell> chain;
    for (int i = 0; i < c.length; ++i) {
        chain.push_back({1, 1 + i});
    }
    rules::TargetState target{rules::TargetRule(), 0, 30, true};
    const rules::ChainOffer offer =
        rules::offerChain(board, chain.data(), c.length, 3, &target, 1, 99);
    ASSERT_TRUE(offer.accepted);
    EXPECT_EQ(offer.points, c.points);
    EXPECT_EQ(offer.kind, 3);
    EXPECT_EQ(offer.removed.count, c.length);
    EXPECT_EQ(target.count, c.points);
    for (const Cell& cell : chain) {
        EXPECT_EQ(board.at(cell).item, rules::ItemState::Dying);
        EXPECT_NE(board.at(cell).flags & rules::CountedMark, 0u);
    }
}

// The shortest chain that counts, a middle one and the whole row: 3 - 2 = 1, 5 - 2 = 3 and 7 - 2 =
// 5.
INSTANTIATE_TEST_SUITE_P(Lengths, ChainScoreTest,
                         ::testing::Values(ScoreCase{3, 1}, ScoreCase{5, 3}, ScoreCase{7, 5}));

TEST(ChainOffer, RemovesOnlyItemsStillThereAndNotYetCounted) {
    // The chain's second cell lost its item, the third is already going, the fourth was counted
    // in this cycle (by a tool): only the first and the fifth go, but all five score.
    rules::Board board = lay({"#######", "#0.x00#", "#######"});
    // The item at {1, 4} is still idle, so the mark alone must keep it out of the removed list.
    board.at({1, 4}).flags |= rules::CountedMark;
    const std::vector<Cell> chain = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}};
    // A null target list with a count of 0 is allowed: the chain scores without filling anything.
    const rules::ChainOffer offer = rules::offerChain(board, chain.data(), 5, 0, nullptr, 0, 0);
    ASSERT_TRUE(offer.accepted);
    EXPECT_EQ(offer.points, 3);
    ASSERT_EQ(offer.removed.count, 2);
    EXPECT_EQ(offer.removed.items[0], (Cell{1, 1}));
    EXPECT_EQ(offer.removed.items[1], (Cell{1, 5}));
    EXPECT_EQ(board.at({1, 4}).item, rules::ItemState::Idle);
    // The empty cell is marked as well, although it is not in the removed list. The mark belongs
    // to the cell's place in the chain, not to an item having been removed.
    EXPECT_NE(board.at({1, 2}).flags & rules::CountedMark, 0u);
}

// A chain of four beats 0 and 3 but not 4: an equal length is no new record. The board is laid
// again for each pass because an accepted offer changes its items.
TEST(ChainOffer, IsTheLongestOnlyWhenLongerThanTheLongestSoFar) {
    const std::vector<Cell> chain = {{1, 1}, {1, 2}, {1, 3}, {1, 4}};
    for (int longest : {0, 3, 4, 5}) {
        rules::Board board = lay({"######", "#0000#", "######"});
        const rules::ChainOffer offer =
            rules::offerChain(board, chain.data(), 4, 0, nullptr, 0, longest);
        EXPECT_EQ(offer.longest, longest < 4) << longest;
    }
}

// Five cells score 3, which takes the third target from 27 to its need of 30, so it is full and no
// longer idle. The fourth would take colour 2 as well but gets nothing, as one chain goes to one
// target. The index reported is the place in the array passed in, with skipped targets counted.
TEST(ChainOffer, FillsTheFirstIdleTargetThatTakesIt) {
    rules::Board board = lay({"#######", "#22222#", "#######"});
    rules::TargetRule colour1{rules::TargetRule::Colour, 1, 0};
    rules::TargetRule colour2{rules::TargetRule::Colour, 2, 0};
    rules::TargetState targets[] = {
        {colour1, 0, 30, true},    // another colour
        {colour2, 30, 30, false},  // filled: sinking away
        {colour2, 27, 30, true},   // takes it and is full
        {colour2, 0, 30, true},
    };
    const std::vector<Cell> chain = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}};
    const rules::ChainOffer offer = rules::offerChain(board, chain.data(), 5, 2, targets, 4, 0);
    EXPECT_EQ(offer.target.index, 2);
    EXPECT_TRUE(offer.target.full);
    EXPECT_EQ(targets[2].count, 30);
    EXPECT_FALSE(targets[2].idle);
    EXPECT_EQ(targets[0].count, 0);
    EXPECT_EQ(targets[3].count, 0);
}

struct MoveCase {
    const char* what;
    std::vector<std::string> art;
    bool found;
    std::vector<Cell> cells;
};

class ChainOfThreeTest : public ::testing::TestWithParam<MoveCase> {};

// The cells are compared in order, so these cases also fix which chain is found first and from
// which end. They are read only when a chain was found, since otherwise found holds no result.
TEST_P(ChainOfThreeTest, FindsTheFirstChainOfThree) {
    const MoveCase& c = GetParam();
    Cell found[3];
    ASSERT_EQ(rules::findChainOfThree(lay(c.art), found), c.found) << c.what;
    if (c.found) {
        EXPECT_EQ(std::vector<Cell>(found, found + 3), c.cells) << c.what;
    }
}

// In the bent chain {2, 1} and {2, 3} are two columns apart, so {1, 2} must stand in the middle.
// With the faller at {1, 2} the three 0s still link diagonally through {2, 2}, whereas the busy
// and the dying item in the last board leave two 0s that cannot reach each other. The board with
// two of each colour shows that neighbours of different colours do not add up to three.
INSTANTIATE_TEST_SUITE_P(
    Boards, ChainOfThreeTest,
    ::testing::Values(
        MoveCase{
            "a bent chain", {"#####", "#01.#", "#1.1#", "#####"}, true, {{2, 1}, {1, 2}, {2, 3}}},
        MoveCase{"a joker stands in",
                 {"#####", "#0J.#", "#.10#", "#####"},
                 true,
                 {{1, 1}, {1, 2}, {2, 3}}},
        MoveCase{"three jokers", {"#####", "#JJJ#", "#####"}, true, {{1, 1}, {1, 2}, {1, 3}}},
        MoveCase{"only two of a colour", {"#####", "#001#", "#221#", "#####"}, false, {}},
        MoveCase{"a faller is no link",
                 {"#####", "#0F0#", "#.0.#", "#####"},
                 true,
                 {{1, 1}, {2, 2}, {1, 3}}},
        MoveCase{"busy items are no link", {"#####", "#0b0#", "#.x.#", "#####"}, false, {}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::to_string(info.index); });

}  // namespace
