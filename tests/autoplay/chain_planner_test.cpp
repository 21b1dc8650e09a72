// The autoplayer's chain planner on boards laid by hand: every chain it returns must be one the
// game accepts (neighbours only, diagonals included, never through a hole, one colour with jokers
// standing in), and among those it must pick what the targets still need.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/chain_planner.h"

namespace {

using autoplay::Board;
using autoplay::Cell;
using autoplay::TargetNeed;

// '#' outside, '.' empty, '0'..'5' colours, 'J' joker, 'F' faller; the art includes the ring.
Board lay(const std::vector<std::string>& art) {
    Board board;
    board.rows = static_cast<int>(art.size());
    board.columns = static_cast<int>(art[0].size());
    for (const std::string& row : art) {
        for (char ch : row) {
            board.codes.push_back(ch == '#'   ? autoplay::kOutside
                                  : ch == '.' ? autoplay::kEmpty
                                  : ch == 'J' ? autoplay::kJoker
                                  : ch == 'F' ? autoplay::kFaller
                                              : ch - '0');
        }
    }
    return board;
}

TargetNeed need(TargetNeed::Kind kind, int missing, int value = 0) {
    TargetNeed n;
    n.kind = kind;
    n.missing = missing;
    n.colour = kind == TargetNeed::Colour ? value : 0;
    n.minLength = kind == TargetNeed::MinLength ? value : 0;
    return n;
}

// The game's own acceptance: linkable items, each a neighbour of the one before, none twice,
// one colour once jokers are set aside.
void expectAccepted(const Board& board, const std::vector<Cell>& chain) {
    ASSERT_GE(chain.size(), 3u);
    int kind = autoplay::kJoker;
    for (size_t i = 0; i < chain.size(); ++i) {
        const int code = board.at(chain[i].row, chain[i].column);
        ASSERT_GE(code, 0) << "cell " << i << " holds no item";
        ASSERT_NE(code, autoplay::kFaller) << "cell " << i << " is a faller";
        if (code != autoplay::kJoker) {
            ASSERT_TRUE(kind == autoplay::kJoker || kind == code) << "cell " << i << " mixes";
            kind = code;
        }
        for (size_t j = 0; j < i; ++j) {
            ASSERT_FALSE(chain[j] == chain[i]) << "cell " << i << " twice";
        }
        if (i > 0) {
            ASSERT_LE(std::abs(chain[i].row - chain[i - 1].row), 1) << "jump at " << i;
            ASSERT_LE(std::abs(chain[i].column - chain[i - 1].column), 1) << "jump at " << i;
        }
    }
}

TEST(ChainPlannerTest, ChainsFollowTheGamesLinkingRules) {
    struct Case {
        const char* what;
        std::vector<std::string> art;
        size_t length;  // of the longest chain the rules allow
    };
    const Case cases[] = {
        {"a diagonal line links", {"#####", "#0..#", "#.0.#", "#..0#", "#####"}, 3},
        {"a hole between two halves is not crossed",
         {"#######", "#00#00#", "#11#22#", "#######"},
         0},
        {"an empty cell is not crossed", {"#######", "#00.00#", "#12345#", "#######"}, 0},
        {"a joker joins one colour, not two", {"#######", "#00J11#", "#23452#", "#######"}, 3},
        {"jokers alone make a chain", {"######", "#JJJ.#", "######"}, 3},
        {"a faller never links, not even between jokers", {"#####", "#JFJ#", "#0.1#", "#####"}, 0},
        {"the longest path winds through the cluster",
         {"######", "#000.#", "#..0.#", "#000.#", "######"},
         7},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const Board board = lay(test.art);
        const std::vector<Cell> chain =
            autoplay::planChain(board, {need(TargetNeed::AnyChain, 30)});
        EXPECT_EQ(chain.size(), test.length);
        if (!chain.empty()) {
            expectAccepted(board, chain);
        }
    }
}

TEST(ChainPlannerTest, PrefersWhatTheTargetsStillTake) {
    // Four of colour 1 and three of colour 2 at the left, five of colour 0 at the right.
    const Board board = lay({"##########", "#1112#000#", "#3124#500#", "#4352#345#", "##########"});
    struct Case {
        const char* what;
        std::vector<TargetNeed> needs;
        int colour;
        size_t length;
    };
    const Case cases[] = {
        {"any chain: the longest", {need(TargetNeed::AnyChain, 30)}, 0, 5},
        {"a colour target takes its colour only",
         {need(TargetNeed::Colour, 30, 1), need(TargetNeed::Colour, 30, 3)},
         1,
         4},
        {"a chain long enough for the number target outweighs a shorter one of a taken colour",
         {need(TargetNeed::MinLength, 30, 5), need(TargetNeed::Colour, 30, 2)},
         0,
         5},
        {"a target about to fill is worth only the points it misses",
         {need(TargetNeed::Colour, 1, 0), need(TargetNeed::AnyChain, 30)},
         1,
         4},
        {"nothing taken: the longest chain still renews the board",
         {need(TargetNeed::Colour, 30, 4)},
         0,
         5},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::vector<Cell> chain = autoplay::planChain(board, test.needs);
        ASSERT_EQ(chain.size(), test.length);
        expectAccepted(board, chain);
        int colour = autoplay::kJoker;
        for (const Cell& cell : chain) {
            colour = board.at(cell.row, cell.column);
        }
        EXPECT_EQ(colour, test.colour);
    }
}

TEST(ChainPlannerTest, BringsAFallerAllTheWayDownBeforeHalfWay) {
    // The chain of colour 1 empties everything under the faller at the left, which then reaches
    // the bottom row; the longer one of colour 2 only lowers the faller at the right.
    const Board board = lay({"#######", "#...F.#", "#...2.#", "#...2.#", "#...2.#", "#...2.#",
                             "#F..2.#", "#11.2.#", "#1..3.#", "#######"});
    const std::vector<Cell> chain = autoplay::planChain(board, {need(TargetNeed::Fallers, 10)});
    expectAccepted(board, chain);
    ASSERT_EQ(chain.size(), 3u);
    for (const Cell& cell : chain) {
        EXPECT_EQ(board.at(cell.row, cell.column), 1);
    }
}

// The colour a chain links, jokers set aside.
int colourOf(const Board& board, const std::vector<Cell>& chain) {
    int colour = autoplay::kJoker;
    for (const Cell& cell : chain) {
        const int code = board.at(cell.row, cell.column);
        colour = code == autoplay::kJoker ? colour : code;
    }
    return colour;
}

// A beginner's chains over many seeds: each one the game accepts, of a length and colour the
// case allows, and between them every length the case says a beginner may make.
TEST(BeginnerChainTest, DrawsShortChainsTheTargetsTake) {
    // Colour 0 fills the top two rows, colour 1 the bottom two; a lone 2 sits in each.
    const Board board =
        lay({"#########", "#0000000#", "#0002000#", "#1111111#", "#1112111#", "#########"});
    struct Case {
        const char* what;
        std::vector<TargetNeed> needs;
        std::set<size_t> lengths;
        std::set<int> colours;
    };
    const Case cases[] = {
        {"any chain: three to five cells of either colour",
         {need(TargetNeed::AnyChain, 30)},
         {3, 4, 5},
         {0, 1}},
        {"a colour target: only its colour",
         {need(TargetNeed::Colour, 30, 1), need(TargetNeed::Colour, 30, 4)},
         {3, 4, 5},
         {1}},
        {"a colour no chain has: any chain still renews the board",
         {need(TargetNeed::Colour, 30, 5)},
         {3, 4, 5},
         {0, 1}},
        {"a length target of four: never three",
         {need(TargetNeed::MinLength, 30, 4)},
         {4, 5},
         {0, 1}},
        {"every target wants seven: exactly seven, as the targets ask",
         {need(TargetNeed::MinLength, 30, 7), need(TargetNeed::MinLength, 30, 8)},
         {7},
         {0, 1}},
        {"only fallers wanted: any short chain",
         {need(TargetNeed::Fallers, 10)},
         {3, 4, 5},
         {0, 1}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::set<size_t> lengths;
        std::set<int> colours;
        for (unsigned seed = 1; seed <= 60; ++seed) {
            std::mt19937 random(seed);
            const std::vector<Cell> chain = autoplay::pickBeginnerChain(board, test.needs, &random);
            expectAccepted(board, chain);
            lengths.insert(chain.size());
            colours.insert(colourOf(board, chain));
        }
        EXPECT_EQ(lengths, test.lengths);
        EXPECT_EQ(colours, test.colours);
    }
}

TEST(BeginnerChainTest, FollowsTheSeedAndFindsNothingOnABoardWithoutChains) {
    const Board board = lay({"#########", "#0000000#", "#1111111#", "#########"});
    const std::vector<TargetNeed> any{need(TargetNeed::AnyChain, 30)};
    std::mt19937 first(7);
    std::mt19937 again(7);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(autoplay::pickBeginnerChain(board, any, &first),
                  autoplay::pickBeginnerChain(board, any, &again));
    }
    const Board stuck = lay({"#######", "#01201#", "#20120#", "#######"});
    EXPECT_TRUE(autoplay::pickBeginnerChain(stuck, any, &first).empty());
}

// Values laid out in advance, to see which the draws keep.
class ScriptedRandom : public autoplay::ChainRandom {
  public:
    explicit ScriptedRandom(std::vector<std::uint32_t> values) : values_(std::move(values)) {}
    std::uint32_t next32() override { return values_.at(next_++); }
    size_t used() const { return next_; }

  private:
    std::vector<std::uint32_t> values_;
    size_t next_ = 0;
};

TEST(ChainRandomTest, BelowDrawsAgainInThePartialRunAndReducesTheRest) {
    struct Case {
        std::uint32_t n;
        std::vector<std::uint32_t> values;
        std::uint32_t drawn;
        size_t used;
    };
    const Case cases[] = {
        {3, {0, 7}, 1, 2},  // 2^32 mod 3 = 1: the value 0 is drawn again
        {3, {1}, 1, 1},     // the first value kept
        {1, {0}, 0, 1},     // no partial run
        {0x80000001u, {5, 0xffffffffu}, 0x7ffffffeu, 2},  // half the values are drawn again
        {0x80000001u, {0x7fffffffu}, 0x7fffffffu, 1},
    };
    for (const Case& test : cases) {
        ScriptedRandom random(test.values);
        EXPECT_EQ(random.below(test.n), test.drawn) << test.n;
        EXPECT_EQ(random.used(), test.used) << test.n;
    }
}

// The recorded chains pin the beginner's draws: a standard library whose distributions or
// shuffle would choose otherwise cannot change them, since only the twister's raw values are used.
TEST(BeginnerChainTest, ASeedGivesTheRecordedChainsOnEveryLibrary) {
    const Board board =
        lay({"########", "#001122#", "#012012#", "#J10221#", "#220011#", "########"});
    const std::vector<TargetNeed> needs{need(TargetNeed::AnyChain, 30)};
    std::mt19937 random(2027);
    std::string chains;
    for (int i = 0; i < 4; ++i) {
        for (const Cell& cell : autoplay::pickBeginnerChain(board, needs, &random)) {
            chains += std::to_string(cell.row) + std::to_string(cell.column) + " ";
        }
        chains += "| ";
    }
    EXPECT_EQ(chains, "26 16 15 | 32 31 22 13 14 | 22 13 14 25 36 | 16 15 26 35 34 | ");
}

}  // namespace
