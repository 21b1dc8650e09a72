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
#include "tests/support/pictures.h"

namespace {

constexpr int kLevels = 50;
// At 1024 x 768 the tool bar covers column 14 and the text-hint line the rows below 11.
constexpr int kMaxRows = 12;
constexpr int kMaxColumns = 14;
constexpr unsigned int kFieldBit = 1;
constexpr unsigned int kSpawnBit = 64;
constexpr int kMinFieldCells = 40;
constexpr int kMinRegionCells = 12;

bool isField(const SceneLevel& level, int r, int c) {
    return r >= 0 && c >= 0 && r < level.rows && c < level.columns &&
           (level.flags[static_cast<size_t>(r * level.columns + c)] & kFieldBit) != 0;
}

bool isSpawn(const SceneLevel& level, int r, int c) {
    return (level.flags[static_cast<size_t>(r * level.columns + c)] & kSpawnBit) != 0;
}

// Field cells no item can ever fall into: items enter at spawn cells and fall straight down or
// diagonally by one column per row, so a cell is refilled when it spawns or a refilled field cell
// lies above it, above-left or above-right.
int unreachableCells(const SceneLevel& level) {
    std::vector<bool> reached(level.flags.size(), false);
    int dead = 0;
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.columns; ++c) {
            if (!isField(level, r, c)) {
                continue;
            }
            bool fed = isSpawn(level, r, c);
            for (int d = -1; d <= 1 && !fed && r > 0; ++d) {
                fed = isField(level, r - 1, c + d) &&
                      reached[static_cast<size_t>((r - 1) * level.columns + c + d)];
            }
            reached[static_cast<size_t>(r * level.columns + c)] = fed;
            dead += fed ? 0 : 1;
        }
    }
    return dead;
}

// Sizes of the field's regions, cells joined as chains join them (the 8 surrounding cells).
std::vector<int> regionSizes(const SceneLevel& level) {
    std::vector<bool> seen(level.flags.size(), false);
    std::vector<int> sizes;
    for (int start = 0; start < level.rows * level.columns; ++start) {
        if (seen[static_cast<size_t>(start)] ||
            !isField(level, start / level.columns, start % level.columns)) {
            continue;
        }
        std::vector<int> open{start};
        seen[static_cast<size_t>(start)] = true;
        int size = 0;
        while (!open.empty()) {
            const int cell = open.back();
            open.pop_back();
            ++size;
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    const int r = cell / level.columns + dr;
                    const int c = cell % level.columns + dc;
                    const int next = r * level.columns + c;
                    if (isField(level, r, c) && !seen[static_cast<size_t>(next)]) {
                        seen[static_cast<size_t>(next)] = true;
                        open.push_back(next);
                    }
                }
            }
        }
        sizes.push_back(size);
    }
    return sizes;
}

int spawnCellsBelowFirstRow(const SceneLevel& level) {
    int count = 0;
    for (int r = 2; r < level.rows; ++r) {
        for (int c = 0; c < level.columns; ++c) {
            count += isField(level, r, c) && isSpawn(level, r, c) ? 1 : 0;
        }
    }
    return count;
}

// The fewest field cells on any row between the first and the last field row: two or fewer is a
// narrow neck that every refill must squeeze through.
int narrowestRow(const SceneLevel& level) {
    int first = -1;
    int last = -1;
    std::vector<int> widths(static_cast<size_t>(level.rows), 0);
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.columns; ++c) {
            widths[static_cast<size_t>(r)] += isField(level, r, c) ? 1 : 0;
        }
        if (widths[static_cast<size_t>(r)] > 0) {
            first = first < 0 ? r : first;
            last = r;
        }
    }
    int narrowest = first < 0 ? 0 : widths[static_cast<size_t>(first)];
    for (int r = first + 1; r <= last; ++r) {
        narrowest = std::min(narrowest, widths[static_cast<size_t>(r)]);
    }
    return narrowest;
}

// A level drawn as art ('#' outside, '.' field, 's' spawn) and passed through the reader's rules.
SceneLevel levelFromArt(const std::vector<std::string>& art) {
    SceneLevel level;
    level.rows = static_cast<int>(art.size());
    level.columns = static_cast<int>(art[0].size());
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.columns; ++c) {
            const char ch = art[static_cast<size_t>(r)][static_cast<size_t>(c)];
            const unsigned int code = ch == 's' ? 65 : ch == '.' ? 1 : 0;
            level.flags.push_back(sceneCellFlags(code, r, c, level.rows, level.columns));
        }
    }
    return level;
}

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

TEST(LevelRulesTest, NarrowestRowFindsNecksBetweenTheFirstAndLastFieldRows) {
    EXPECT_EQ(narrowestRow(levelFromArt({"######", "#....#", "##..##", "#....#", "######"})), 2);
    EXPECT_EQ(narrowestRow(levelFromArt({"######", "#....#", "#....#", "######"})), 4);
    EXPECT_EQ(narrowestRow(levelFromArt({"######", "#....#", "######", "#s...#", "######"})), 0);
}

TEST(LevelRulesTest, RegionsJoinDiagonallyLikeChains) {
    EXPECT_EQ(regionSizes(levelFromArt({"#####", "#.#.#", "##.##", "#####"})),
              (std::vector<int>{3}));
    EXPECT_EQ(regionSizes(levelFromArt({"######", "#.##.#", "#.##.#", "######"})),
              (std::vector<int>{2, 2}));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ShippedPackTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        pack_ = new std::string(readFile(testing_support::builtAssetDir() + "/default.zvt"));
        levels_ = new std::vector<SceneLevel>();
        for (int n = 1; n <= kLevels; ++n) {
            std::istringstream in(*pack_);
            std::string error;
            SceneLevel level;
            if (!readSceneHeader(in, n, error) || !readSceneSection(in, n, level, error)) {
                ADD_FAILURE() << error;
                level = SceneLevel();
            }
            levels_->push_back(level);
        }
    }
    static void TearDownTestSuite() {
        delete levels_;
        delete pack_;
    }
    static const SceneLevel& level(int n) { return (*levels_)[static_cast<size_t>(n - 1)]; }

    static std::string* pack_;
    static std::vector<SceneLevel>* levels_;
};

std::string* ShippedPackTest::pack_ = nullptr;
std::vector<SceneLevel>* ShippedPackTest::levels_ = nullptr;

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

TEST_F(ShippedPackTest, EveryLevelFitsClearOfTheHeadsUpDisplay) {
    for (int n = 1; n <= kLevels; ++n) {
        EXPECT_GE(level(n).rows, kMinSceneSize) << "level " << n;
        EXPECT_LE(level(n).rows, kMaxRows) << "level " << n;
        EXPECT_GE(level(n).columns, kMinSceneSize) << "level " << n;
        EXPECT_LE(level(n).columns, kMaxColumns) << "level " << n;
    }
}

TEST_F(ShippedPackTest, EveryFieldCellCanBeRefilled) {
    for (int n = 1; n <= kLevels; ++n) {
        EXPECT_EQ(unreachableCells(level(n)), 0) << "level " << n;
    }
}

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
    const std::filesystem::path root =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    const std::string command =
        "python3 \"" + (root / "tools" / "levels" / "make_pack.py").string() + "\" --stdout";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string generated;
    char buffer[4096];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        generated.append(buffer, got);
    }
    EXPECT_EQ(pclose(pipe), 0) << command;
    EXPECT_EQ(generated, readFile((root / "assets" / "levels" / "default.zvt").string()));
    EXPECT_EQ(generated, *pack_);
}

}  // namespace
