// The pack's star thresholds: the stars of a win at and around them, the file's lines that are
// taken or left out, and a pack without the file.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/asset_files.h"
#include "game/profile/star_thresholds.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

// Feeds threshold text to the reader, directly or through a file in a temporary asset folder, then
// asks for the stars of a level and score. Reading reports refused lines as returned strings,
// while loading puts them in the log, so the load tests capture that. Levels without accepted
// thresholds still earn one star for a win.
struct StarCase {
    int level;
    int score;
    int stars;
};

// GoogleTest finds this by argument type and prints the case with it when a test fails.
void PrintTo(const StarCase& c, std::ostream* os) {
    *os << "level " << c.level << " score " << c.score;
}

class StarRuleTest : public ::testing::TestWithParam<StarCase> {};

TEST_P(StarRuleTest, AWinEarnsOneStarTwoFromTheFirstThresholdThreeFromTheSecond) {
    StarThresholds thresholds;
    // An empty problem list means both lines were taken; otherwise the star counts below would
    // test nothing.
    ASSERT_TRUE(thresholds.read("1 150 300\n2 200 200\n").empty());
    EXPECT_EQ(thresholds.starsForWin(GetParam().level, GetParam().score), GetParam().stars);
}

// Both thresholds are inclusive: with 150 and 300 for level 1, a score of 149 earns one star, 150
// two, 299 still two and 300 three.
INSTANTIATE_TEST_SUITE_P(Scores, StarRuleTest,
                         ::testing::Values(StarCase{1, 0, 1}, StarCase{1, 149, 1},
                                           StarCase{1, 150, 2}, StarCase{1, 151, 2},
                                           StarCase{1, 299, 2}, StarCase{1, 300, 3},
                                           StarCase{1, 2147483647, 3},
                                           // Equal thresholds: two stars are skipped.
                                           StarCase{2, 199, 1}, StarCase{2, 200, 3},
                                           // A level without a line, and levels outside the pack.
                                           StarCase{3, 100000, 1}, StarCase{0, 100000, 1},
                                           StarCase{51, 100000, 1}));

TEST(StarThresholdsReadTest, CommentsAndBlankLinesAreSkippedAndBadLinesLeftOutOneByOne) {
    StarThresholds thresholds;
    const std::vector<std::string> problems = thresholds.read(
        "# LEVEL TWO THREE\n"
        "\n"
        "1 100 200   # the first level\n"
        "  2\t120 240\r\n"
        "3 100\n"
        "4 100 200 300\n"
        "5 300 200\n"
        "6 0 200\n"
        "7 100 1073741824\n"
        "51 100 200\n"
        "0 100 200\n"
        "8 -1 200\n"
        "9 1e3 2000\n"
        "10 99999999999 99999999999\n"
        "1 500 600\n"
        "50 1 1073741823\n");
    const std::vector<std::string> expected = {
        "line 5: not LEVEL TWO THREE with a level 1-50 and scores 1-1073741823",
        "line 6: not LEVEL TWO THREE with a level 1-50 and scores 1-1073741823",
        "line 7: TWO is above THREE",
        "line 8: not LEVEL TWO THREE with a level 1-50 and scores 1-1073741823",
        "line 9: not LEVEL TWO THREE with a level 1-50 and scores 1-1073741823",
        "line 10: not LEVEL TWO THREE with a level 1-50 and scores 1-1073741823",
        "line 11: not LEVEL TWO THREE with a level 1-50 and scores 1-1073741823",
        "line 12: not LEVEL TWO THREE with a level 1-50 and scores 1-1073741823",
        "line 13: not LEVEL TWO THREE with a level 1-50 and scores 1-1073741823",
        "line 14: not LEVEL TWO THREE with a level 1-50 and scores 1-1073741823",
        "line 15: level 1 is given twice",
    };
    EXPECT_EQ(problems, expected);
    // Levels 1, 2 and 50 are the accepted ones; the repeated level 1 does not count again.
    EXPECT_EQ(thresholds.levelsGiven(), 3);
    // The first line for a level wins: 100 and 200 stay, not the later 500 and 600.
    EXPECT_EQ(thresholds.level(1).two, 100);
    EXPECT_EQ(thresholds.level(1).three, 200);
    EXPECT_EQ(thresholds.level(2).three, 240);
    EXPECT_EQ(thresholds.level(50).three, 1073741823);
    // A refused line must leave no part of itself behind: had level 3 kept its lone 100, this
    // score would earn more than one star.
    for (int level = 3; level <= 10; ++level) {
        EXPECT_EQ(thresholds.starsForWin(level, 1000000), 1) << "level " << level;
    }
}

// Asset files of one folder, as the engine searches it.
struct OneFolderAssets {
    OneFolderAssets() { files.addRoot(folder.path()); }
    // Declared before files, so it is destroyed after it and the folder outlasts the object that
    // searches it.
    testing_support::TempDir folder;
    engine::AssetFiles files;
};

TEST(StarThresholdsLoadTest, ThePacksFileIsReadThroughTheAssetFiles) {
    OneFolderAssets assets;
    testing_support::writeFile(assets.folder.file("default.stars"), "1 10 20\n2 x\n");
    // Must exist before the load, whose messages are counted below.
    testing_support::LogCapture log;
    StarThresholds thresholds;
    thresholds.read("3 1 1\n");  // a load starts afresh
    thresholds.load(assets.files);
    EXPECT_EQ(thresholds.starsForWin(1, 20), 3);
    // Had the earlier "3 1 1" survived the load, 20 points would earn three stars here.
    EXPECT_EQ(thresholds.starsForWin(3, 20), 1);
    EXPECT_EQ(log.countContaining("default.stars line 2: not LEVEL TWO THREE"), 1u);
    // Only level 1 was accepted, as level 2's line is refused, which leaves 50 - 1 = 49.
    EXPECT_EQ(log.countContaining("default.stars: 49 of 50 levels have no thresholds"), 1u);
}

TEST(StarThresholdsLoadTest, WithoutTheFileEveryWinEarnsOneStarAndOneLineSaysSo) {
    OneFolderAssets assets;
    testing_support::LogCapture log;
    StarThresholds thresholds;
    thresholds.load(assets.files);
    // A missing file is no failure for the caller: the thresholds stay empty and usable.
    EXPECT_EQ(thresholds.levelsGiven(), 0);
    EXPECT_EQ(thresholds.starsForWin(1, 1000000), 1);
    EXPECT_EQ(log.countContaining("default.stars: no star thresholds, every win earns one star"),
              1u);
}

}  // namespace
