// The shipped level pack "default.zvt": read with the game's own reader, every level must fit on
// screen clear of the heads-up display, every field cell must be refillable by falling items, the
// fields must leave room for chains, the shapes must grow harder over the pack, and the committed
// file must be exactly what the generator makes from the level sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/board/scene_file.h"
#include "game/levels/layout_rules.h"
#include "tests/support/pictures.h"

namespace {

// Must equal the number of levels the pack declares: the loops below run from 1 to this number,
// and level 51 must be refused.
constexpr int kLevels = 50;

using levels::kMaxLayoutColumns;
using levels::kMaxLayoutRows;
using levels::kMinFieldCells;
using levels::kMinRegionCells;
using levels::narrowestRow;
using levels::regionSizes;
using levels::spawnCellsBelowFirstRow;
using levels::unreachableCells;

// A level drawn as art ('#' outside, '.' field, 's' spawn) and passed through the reader's rules.
SceneLevel levelFromArt(const std::vector<std::string>& art) {
    // The art must have at least one row, and each row must be as long as the first, because the
    // width is taken from that row alone.
    SceneLevel level;
    level.rows = static_cast<int>(art.size());
    level.columns = static_cast<int>(art[0].size());
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.columns; ++c) {
            const char ch = art[static_cast<size_t>(r)][static_cast<size_t>(c)];
            // Any character other than 's' and '.' counts as outside, so a typing slip in the art
            // makes a wall and raises no error.
            const unsigned int code = ch == 's' ? 65 : ch == '.' ? 1 : 0;
            // Flags are stored row by row, so index 0 is the top left corner. The position is
            // passed along because the flags depend on it as well: the first field row fills from
            // above even where it is drawn with plain dots.
            level.flags.push_back(sceneCellFlags(code, r, c, level.rows, level.columns));
        }
    }
    return level;
}

// An item enters at a spawn cell and moves straight or diagonally down. Under the three-wide block
// the outer cells of the lower row fill from the open sides and their neighbours by a diagonal
// slide, but the centre has blocks on all three cells above it, so one cell is dead. In the island
// case nothing passes the wall, which leaves 3 + 2 = 5.
TEST(LevelRulesTest, UnreachableCellsAreFoundBehindLedgesAndUnderWideBlocks) {
    struct Case {
        const char* what;
        std::vector<std::string> art;
        int dead;
    };
    const Case cases[] = {
        {"open field", {"#####", "#...#", "#...#", "#####"}, 0},
        {"diagonal slide past a one-cell block", {"#####", "#...#", "#.#.#", "#...#", "#####"}, 0},
        {"row under a wall across the field", {"#####", "#...#", "#####", "#...#", "#####"}, 3},
        {"centre under a three-wide block, too far from both sides to slide in",
         {"#######", "#.....#", "#.###.#", "#.....#", "#######"},
         1},
        {"pocket behind a ledge", {"######", "#....#", "###..#", "#.#..#", "######"}, 1},
        {"pocket behind a ledge with its own spawn cell",
         {"######", "#....#", "###..#", "#s#..#", "######"},
         0},
        {"island cut off from the top", {"#####", "#...#", "#####", "#...#", "#.#.#", "#####"}, 5},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(unreachableCells(levelFromArt(test.art)), test.dead) << test.what;
    }
}

// A faller moves down or diagonally down but cannot enter a spawn cell, and a cell traps it when
// no such path ends in the bottom row. On the shelf the gap at the left takes fallers from the
// first two cells of the row above it and the first three of the top row; the other 3 + 2 = 5
// cells trap. Over the full row of spawn cells both rows of four trap, giving 8.
TEST(LevelRulesTest, TrappingCellsAreThoseAFallerCannotLeaveForTheBottomRow) {
    struct Case {
        const char* what;
        std::vector<std::string> art;
        int traps;
    };
    const Case cases[] = {
        {"open field", {"#####", "#...#", "#...#", "#####"}, 0},
        {"diagonal way round a one-cell block", {"#####", "#...#", "#.#.#", "#...#", "#####"}, 0},
        {"way down through a neck",
         {"######", "#....#", "#....#", "##..##", "#.##.#", "######"},
         0},
        {"shelf with one way down at its end",
         {"#######", "#.....#", "#.....#", "#.#####", "#.....#", "#######"},
         5},
        {"only way down runs into spawn cells",
         {"######", "#....#", "#....#", "#ssss#", "#....#", "######"},
         8},
        {"pocket whose only way down is a spawn cell",
         {"######", "#....#", "#.####", "#s####", "######"},
         5},
        {"wall under a part of the field", {"#####", "#...#", "#####", "#s..#", "#####"}, 3},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(levels::trappingCells(levelFromArt(test.art)), test.traps) << test.what;
    }
}

// Each faulty layout is matched by a few words of the message, which also pins down which rule
// speaks first when a layout breaks several. The wide field has 15 columns with its ring, one more
// than the generator allows when asked for too many.
TEST(LevelRulesTest, LayoutProblemNamesTheFirstBrokenRule) {
    const std::string wide = "#" + std::string(13, '.') + "#";
    const std::string wideRing(15, '#');
    struct Case {
        const char* what;
        SceneLevel level;
        const char* words;  // in the problem; empty: none
    };
    SceneLevel ring = levelFromArt({"########", "#......#", "#......#", "#......#", "#......#",
                                    "#......#", "#......#", "#......#", "########"});
    // The flag is written straight into the top left corner, after the art has gone through the
    // reader's rules, so that a field cell sits in the ring whatever those rules do with one drawn
    // there.
    ring.flags[0] = 1;
    const Case cases[] = {
        {"a roomy open field",
         levelFromArt({"##########", "#........#", "#........#", "#........#", "#........#",
                       "#........#", "##########"}),
         ""},
        {"too wide", levelFromArt({wideRing, wide, wide, wide, wide, wideRing}), "must lie within"},
        {"field in the ring", ring, "border ring"},
        {"unreachable pocket",
         levelFromArt({"##########", "#........#", "#........#", "#######..#", "#.#......#",
                       "#........#", "#........#", "##########"}),
         "never reach"},
        {"small island",
         levelFromArt({"############", "#.......#..#", "#.......#..#", "#.......#..#",
                       "#.......#..#", "############"}),
         "region of 8 cells"},
        {"too few cells",
         levelFromArt({"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#######"}),
         "20 field cells"},
    };
    for (const Case& test : cases) {
        const std::string problem = levels::layoutProblem(test.level);
        // The empty case needs its own branch, because searching for an empty string succeeds in
        // any text and would let every problem through.
        if (std::string(test.words).empty()) {
            EXPECT_EQ(problem, "") << test.what;
        } else {
            EXPECT_NE(problem.find(test.words), std::string::npos) << test.what << ": " << problem;
        }
    }
}

// Expected is the size of the smallest part that can be cut off, or 0 if there is none small
// enough to matter: 4 cells under the funnel count, while 10 under the hourglass and 16 under the
// wide neck do not. In the side strip a faller in the middle cell cuts off the one below, so the
// answer is 1 and not the strip's length. In the last case closing the corner would take a plug in
// the bottom row, which does not count as a resting place.
TEST(LevelRulesTest, SealedPocketsAreSmallBottomPartsTwoFallersCanCutOff) {
    struct Case {
        const char* what;
        std::vector<std::string> art;
        int pocket;
    };
    const Case cases[] = {
        {"open field", {"########", "#......#", "#......#", "#......#", "#......#", "########"}, 0},
        // Seen in play: two fallers rested in the two-cell neck over four bottom cells whose
        // colours made no chain, and the level hung with its faller target unfilled.
        {"funnel into four bottom cells",
         {"##########", "#........#", "#........#", "##......##", "###....###", "####..####",
          "###....###", "##########"},
         4},
        {"a wide bottom under a two-cell neck",
         {"##########", "#........#", "#........#", "####..####", "#........#", "#........#",
          "##########"},
         0},
        {"an hourglass whose lower half holds chains",
         {"############", "#..........#", "##........##", "###......###", "####....####",
          "#####..#####", "####....####", "###......###", "############"},
         0},
        {"a strip one cell wide down the side",
         {"########", "#......#", "#......#", "#.#....#", "#.#....#", "#.#....#", "########"},
         1},
        {"a bottom corner only the bottom row holds on to",
         {"#######", "#.....#", "#.....#", "#.....#", "#.#...#", "#.....#", "#######"},
         0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(levels::smallestSealedPocket(levelFromArt(c.art)), c.pocket) << c.what;
    }
}

// Field cells are counted row by row, and the ring rows above and below are left out, or the
// answer would be 0 for every level. A full wall between two field rows does count and gives 0.
TEST(LevelRulesTest, NarrowestRowFindsNecksBetweenTheFirstAndLastFieldRows) {
    EXPECT_EQ(narrowestRow(levelFromArt({"######", "#....#", "##..##", "#....#", "######"})), 2);
    EXPECT_EQ(narrowestRow(levelFromArt({"######", "#....#", "#....#", "######"})), 4);
    EXPECT_EQ(narrowestRow(levelFromArt({"######", "#....#", "######", "#s...#", "######"})), 0);
}

// The first art has three cells that touch only at corners and must form one region of 3. In the
// second, two blocked columns keep the sides apart, giving two regions of 2.
TEST(LevelRulesTest, RegionsJoinDiagonallyLikeChains) {
    EXPECT_EQ(regionSizes(levelFromArt({"#####", "#.#.#", "##.##", "#####"})),
              (std::vector<int>{3}));
    EXPECT_EQ(regionSizes(levelFromArt({"######", "#.##.#", "#.##.#", "######"})),
              (std::vector<int>{2, 2}));
}

// Binary mode keeps every byte, as the callers compare whole files. A file that cannot be opened
// gives an empty string and no error here, so it shows up later as a failed header or a mismatch.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The pack is read and parsed once for the whole suite and shared by its tests, which must
// therefore treat it as read only. Tests that need the raw text open their own stream on it.
class ShippedPackTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        pack_ = new std::string(readFile(testing_support::builtAssetDir() + "/default.zvt"));
        levels_ = new std::vector<SceneLevel>();
        for (int n = 1; n <= kLevels; ++n) {
            // Each level is looked up from the start of the pack, so a level that fails to read
            // cannot spoil the position for the next one.
            std::istringstream in(*pack_);
            std::string error;
            SceneLevel level;
            if (!readSceneHeader(in, n, error) || !readSceneSection(in, n, level, error)) {
                ADD_FAILURE() << error;
                // An empty level takes the place of one that failed, so that level n stays at
                // index n - 1 and the other levels are still tested under their own numbers.
                level = SceneLevel();
            }
            levels_->push_back(level);
        }
    }
    static void TearDownTestSuite() {
        delete levels_;
        delete pack_;
    }
    // Levels are numbered from 1 as in the pack; n must lie between 1 and kLevels, as the index is
    // not checked.
    static const SceneLevel& level(int n) { return (*levels_)[static_cast<size_t>(n - 1)]; }

    static std::string* pack_;
    static std::vector<SceneLevel>* levels_;
};

std::string* ShippedPackTest::pack_ = nullptr;
std::vector<SceneLevel>* ShippedPackTest::levels_ = nullptr;

// Level 50 is found and level 51 refused, which together fix the declared count. The end marker is
// compared as the last word of the text, so blanks or line breaks after it make no difference.
TEST_F(ShippedPackTest, DeclaresFiftyLevelsAndEndsWithTheEndMarker) {
    std::string error;
    std::istringstream last(*pack_);
    EXPECT_TRUE(readSceneHeader(last, kLevels, error)) << error;
    std::istringstream beyond(*pack_);
    EXPECT_FALSE(readSceneHeader(beyond, kLevels + 1, error));
    std::istringstream tokens(*pack_);
    std::string token;
    std::string final;
    while (tokens >> token) {
        final = token;
    }
    EXPECT_EQ(final, std::to_string(kEndMarker));
}

// Rows and columns include the border ring, and both limits are allowed values.
TEST_F(ShippedPackTest, EveryLevelFitsClearOfTheHeadsUpDisplay) {
    for (int n = 1; n <= kLevels; ++n) {
        EXPECT_GE(level(n).rows, kMinSceneSize) << "level " << n;
        EXPECT_LE(level(n).rows, kMaxLayoutRows) << "level " << n;
        EXPECT_GE(level(n).columns, kMinSceneSize) << "level " << n;
        EXPECT_LE(level(n).columns, kMaxLayoutColumns) << "level " << n;
    }
}

TEST_F(ShippedPackTest, EveryFieldCellCanBeRefilled) {
    for (int n = 1; n <= kLevels; ++n) {
        EXPECT_EQ(unreachableCells(level(n)), 0) << "level " << n;
    }
}

TEST_F(ShippedPackTest, EveryLevelKeepsTheLayoutRules) {
    for (int n = 1; n <= kLevels; ++n) {
        EXPECT_EQ(levels::layoutProblem(level(n)), "") << "level " << n;
    }
}

// Both limits are needed: a level of several regions can have enough cells in total while one
// region is too small, and a single region can pass its own limit yet leave the level short.
TEST_F(ShippedPackTest, EveryRegionLeavesRoomForChains) {
    for (int n = 1; n <= kLevels; ++n) {
        int total = 0;
        for (int size : regionSizes(level(n))) {
            EXPECT_GE(size, kMinRegionCells) << "level " << n;
            total += size;
        }
        EXPECT_GE(total, kMinFieldCells) << "level " << n;
    }
}

// The first levels teach on one wide open field; from the overhangs on, every level has parts
// that fill from their own spawn cells or through a narrow neck, and the last third includes
// separate islands.
TEST_F(ShippedPackTest, ShapesGrowHarderOverThePack) {
    // Levels 7 to 14 lie between the two bands and are held to neither shape rule. From 34 to 50
    // there are 17 levels, and (50 - 34) / 2 = 8 of them at least must have more than one region.
    constexpr int kOpenLevels = 6;
    constexpr int kShapedFrom = 15;
    constexpr int kIslandsFrom = 34;
    constexpr int kMinOpenWidth = 6;
    constexpr int kNeckWidth = 2;
    for (int n = 1; n <= kOpenLevels; ++n) {
        EXPECT_EQ(regionSizes(level(n)).size(), 1u) << "level " << n;
        EXPECT_EQ(spawnCellsBelowFirstRow(level(n)), 0) << "level " << n;
        EXPECT_GE(narrowestRow(level(n)), kMinOpenWidth) << "level " << n;
    }
    for (int n = kShapedFrom; n <= kLevels; ++n) {
        EXPECT_TRUE(spawnCellsBelowFirstRow(level(n)) > 0 || narrowestRow(level(n)) <= kNeckWidth)
            << "level " << n;
    }
    int islandLevels = 0;
    for (int n = kIslandsFrom; n <= kLevels; ++n) {
        islandLevels += regionSizes(level(n)).size() > 1 ? 1 : 0;
    }
    EXPECT_GE(islandLevels, (kLevels - kIslandsFrom) / 2);
}

TEST_F(ShippedPackTest, RegeneratingFromTheSourcesGivesTheSameBytes) {
    // Four steps up from this source file: levels, game, tests, then the project root. The path
    // the compiler was given must therefore still lead to the sources from where the test runs.
    const std::filesystem::path root =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    // The quotes keep a path with spaces in one piece when the shell reads the command.
    const std::string command =
        "python3 \"" + (root / "tools" / "levels" / "make_pack.py").string() + "\" --stdout";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string generated;
    char buffer[4096];
    // A read may return less than a full buffer, so just the bytes received are added; a read of 0
    // ends the loop.
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        generated.append(buffer, got);
    }
    // The shell starts even when python3 or the script does not, so a failed run is noticed here,
    // by an exit status other than 0. The output is read to its end first, or the script could
    // still be writing when the pipe closes.
    EXPECT_EQ(pclose(pipe), 0) << command;
    // Two comparisons tell two faults apart: the first fails when the committed file is behind its
    // sources, the second when the built copy the suite loaded is.
    EXPECT_EQ(generated, readFile((root / "assets" / "levels" / "default.zvt").string()));
    EXPECT_EQ(generated, *pack_);
}

}  // namespace
