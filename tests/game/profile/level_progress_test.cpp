// The per-level record: its text read back as written, what a damaged or hostile text yields, a
// worse replay that lowers nothing, and which levels a map opens.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/profile/level_progress.h"

namespace {

// The members stand in the order of recordWin's arguments, so {1, 2, 161} means level 1 won with 2
// stars and 161 points.
struct Win {
    int level;
    int stars;
    int score;
};

// Plays the wins in order into an empty record, by the same recordWin the tests examine. Wins it
// refuses leave no mark, and repeated wins of a level merge to the best of each value.
LevelProgress progressOf(const std::vector<Win>& wins) {
    LevelProgress progress;
    for (const Win& win : wins) {
        progress.recordWin(win.level, win.stars, win.score);
    }
    return progress;
}

// The stored text of these pairs, level 1 first.
std::string textOf(const std::vector<std::string>& pairs) {
    // A pair carries no level number: its place in the list is its level. {"3:900", "0:0"} gives
    // "1;3:900,0:0", and an empty list gives just "1;".
    std::string text = "1;";
    for (size_t i = 0; i < pairs.size(); ++i) {
        text += (i > 0 ? "," : "") + pairs[i];
    }
    return text;
}

// Levels not won before the highest win are written as "0:0" to keep the later pairs in place:
// wins on 1 and 3 need a filler for level 2, and a lone win on 50 needs 49 of them. Nothing is
// written after the highest win.
TEST(LevelProgressTextTest, TheVersionThenEveryLevelUpToTheHighestWon) {
    EXPECT_EQ(LevelProgress().text(), "1;");
    EXPECT_EQ(progressOf({{1, 2, 161}, {3, 3, 1073741823}}).text(), "1;2:161,0:0,3:1073741823");
    EXPECT_EQ(progressOf({{50, 1, 9}}).text(),
              textOf(std::vector<std::string>(49, "0:0")) + ",1:9");
}

TEST(LevelProgressTextTest, EveryRecordReadsBackAsWritten) {
    const std::vector<std::vector<Win>> records = {
        {},
        {{1, 1, 0}},
        {{1, 3, 500}, {2, 2, 12}, {50, 1, 7}},
        {{25, 3, LevelProgress::kMaxScore}},
    };
    for (const auto& wins : records) {
        const LevelProgress written = progressOf(wins);
        // Starts empty, so equality shows that the text alone carries the whole record. An empty
        // string from read means that no problem was found.
        LevelProgress read;
        EXPECT_EQ(read.read(written.text()), "") << written.text();
        EXPECT_TRUE(read == written) << written.text();
    }
}

struct ReadCase {
    const char* name;
    std::string text;
    bool intact;                // the whole text was read
    std::vector<Win> expected;  // what the record then holds, over {level 2: 1 star, 40}
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelProgressReadTest : public ::testing::TestWithParam<ReadCase> {};

// The record starts with a win on level 2, so a level left alone can be told from one that was
// cleared. With "1;3:900,4:10" level 1 is taken, the four stars stop the reading, and level 2
// still has its 1 star and 40 points.
TEST_P(LevelProgressReadTest, PairsUpToTheFirstBadOneAreTakenAndTheRestStays) {
    const ReadCase& c = GetParam();
    LevelProgress progress = progressOf({{2, 1, 40}});
    const std::string problem = progress.read(c.text);
    EXPECT_EQ(problem.empty(), c.intact) << problem;
    EXPECT_TRUE(progress == progressOf(c.expected)) << progress.text();
}

// Must match the win the test above starts from, as it stands for level 2 left untouched.
const Win kLevel2 = {2, 1, 40};

// A readable "0:0" does overwrite: in the first case level 2 loses its win, while in "1;" there is
// no pair for it and it stays. With 51 pairs the first fifty are taken before the extra one is
// reported, so the damage doesn't undo them.
INSTANTIATE_TEST_SUITE_P(
    Texts, LevelProgressReadTest,
    ::testing::Values(
        ReadCase{"whole", textOf({"3:900", "0:0", "1:0"}), true, {{1, 3, 900}, {3, 1, 0}}},
        ReadCase{"no level won", "1;", true, {kLevel2}},
        ReadCase{"all fifty", textOf(std::vector<std::string>(50, "2:7")), true,
                 [] {
                     std::vector<Win> wins;
                     for (int level = 1; level <= 50; ++level) {
                         wins.push_back({level, 2, 7});
                     }
                     return wins;
                 }()},
        ReadCase{"empty", "", false, {kLevel2}},
        ReadCase{"another version", "2;" + textOf({"3:900"}).substr(2), false, {kLevel2}},
        ReadCase{"letters", "not a record", false, {kLevel2}},
        ReadCase{"four stars", textOf({"3:900", "4:10"}), false, {{1, 3, 900}, kLevel2}},
        ReadCase{"negative stars", textOf({"-1:0"}), false, {kLevel2}},
        ReadCase{"a sign", textOf({"+1:5"}), false, {kLevel2}},
        ReadCase{"a score over the limit", textOf({"1:1073741824"}), false, {kLevel2}},
        ReadCase{"a score too large for an int", textOf({"1:99999999999"}), false, {kLevel2}},
        ReadCase{"a negative score", textOf({"1:-5"}), false, {kLevel2}},
        ReadCase{"a score without a win", textOf({"0:5"}), false, {kLevel2}},
        ReadCase{"a missing score", textOf({"1:"}), false, {kLevel2}},
        ReadCase{"a space", textOf({"1: 5"}), false, {kLevel2}},
        // Fifty levels read as empty (level 2 too), and one more.
        ReadCase{"too many pairs", textOf(std::vector<std::string>(51, "0:0")), false, {}},
        ReadCase{"a cut pair", "1;3:900,2:", false, {{1, 3, 900}, kLevel2}},
        ReadCase{"a comma at the end", "1;3:900,", false, {{1, 3, 900}, kLevel2}},
        ReadCase{"two commas", "1;3:900,,1:1", false, {{1, 3, 900}, kLevel2}}));

// Stars and score are each kept at their own maximum, so a record may pair values from different
// wins: after the third win it holds 3 stars from one and 300 points from another.
TEST(LevelProgressWinTest, AWorseReplayLowersNeitherTheStarsNorTheBestScore) {
    LevelProgress progress;
    progress.recordWin(4, 2, 300);
    progress.recordWin(4, 1, 100);  // worse in both
    EXPECT_EQ(progress.stars(4), 2);
    EXPECT_EQ(progress.best(4), 300);
    progress.recordWin(4, 3, 250);  // more stars, a lower score: each keeps its best
    EXPECT_EQ(progress.stars(4), 3);
    EXPECT_EQ(progress.best(4), 300);
    progress.recordWin(4, 2, 400);
    EXPECT_EQ(progress.stars(4), 3);
    EXPECT_EQ(progress.best(4), 400);
}

// A bad level or star count drops the whole win, but a bad score is only brought into range: -20
// becomes 0 and the largest int becomes kMaxScore. Asking about a level outside the pack gives 0.
TEST(LevelProgressWinTest, WinsOutsideThePackOrTheStarsChangeNothingAndScoresAreClamped) {
    LevelProgress progress;
    for (const Win& bad :
         std::vector<Win>{{0, 1, 5}, {51, 1, 5}, {-3, 2, 5}, {3, 0, 5}, {3, 4, 5}}) {
        progress.recordWin(bad.level, bad.stars, bad.score);
    }
    EXPECT_TRUE(progress == LevelProgress());
    progress.recordWin(5, 1, -20);
    progress.recordWin(6, 1, 2147483647);
    EXPECT_EQ(progress.best(5), 0);
    EXPECT_EQ(progress.best(6), LevelProgress::kMaxScore);
    EXPECT_EQ(progress.stars(0), 0);
    EXPECT_EQ(progress.best(51), 0);
}

// Assumed wins fill only the gaps, with one star and no points; level 2 keeps its 3:700. A limit
// of 500 is cut to the last level, 50.
TEST(LevelProgressWinTest, AssumedWinsGiveOneStarWithoutLoweringRealOnes) {
    LevelProgress progress = progressOf({{2, 3, 700}});
    progress.assumeWonUpTo(4);
    EXPECT_EQ(progress.text(), "1;1:0,3:700,1:0,1:0");
    progress.assumeWonUpTo(500);
    EXPECT_EQ(progress.highestWon(), 50);
    EXPECT_EQ(progress.stars(50), 1);
}

// The unlocked levels must be listed in ascending order, because the test collects them that way
// and compares the lists whole.
struct UnlockCase {
    const char* name;
    std::vector<Win> wins;
    int storedLevel;
    std::vector<int> unlocked;
};

void PrintTo(const UnlockCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelProgressUnlockTest : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(LevelProgressUnlockTest, MapOpensLevelOneWonLevelsTheNextOneAndTheStoredLevel) {
    const UnlockCase& c = GetParam();
    const LevelProgress progress = progressOf(c.wins);
    std::vector<int> unlocked;
    // Runs from 0 to 51, one step past each end of the pack, so a level opened outside it would
    // appear in the list. The count is checked against the same list to keep the two methods in
    // agreement.
    for (int level = 0; level <= LevelProgress::kLevels + 1; ++level) {
        if (progress.unlocked(level, c.storedLevel)) {
            unlocked.push_back(level);
        }
    }
    EXPECT_EQ(unlocked, c.unlocked);
    EXPECT_EQ(progress.unlockedCount(c.storedLevel), static_cast<int>(c.unlocked.size()));
}

std::vector<int> upTo(int last) {
    std::vector<int> levels;
    for (int level = 1; level <= last; ++level) {
        levels.push_back(level);
    }
    return levels;
}

// The next level is the one after the highest win, not after each win: with 1 and 5 won, 6 opens
// but 2 stays shut. A stored level opens only itself, so 9 leaves 3 to 8 shut. Neither a stored 51
// nor a win on 50 opens anything past the pack.
INSTANTIATE_TEST_SUITE_P(
    Records, LevelProgressUnlockTest,
    ::testing::Values(UnlockCase{"nothing won", {}, 1, {1}},
                      UnlockCase{"level 1 won", {{1, 1, 10}}, 2, {1, 2}},
                      UnlockCase{
                          "a gap from playing around", {{1, 1, 10}, {5, 2, 10}}, 1, {1, 5, 6}},
                      UnlockCase{"the stored level beyond the wins", {{1, 1, 10}}, 9, {1, 2, 9}},
                      UnlockCase{"a stored level past the pack", {}, 51, {1}},
                      UnlockCase{"the last level won", {{50, 3, 10}}, 1, {1, 50}},
                      UnlockCase{"the whole pack",
                                 [] {
                                     std::vector<Win> wins;
                                     for (int level = 1; level <= 50; ++level) {
                                         wins.push_back({level, 1, 1});
                                     }
                                     return wins;
                                 }(),
                                 51, upTo(50)}));

// A stored level of 51 is what a player has just past the pack's end; it leads back to level 1, as
// does 0.
TEST(LevelProgressNextTest, TheStoredLevelWithinThePackElseLevelOne) {
    EXPECT_EQ(LevelProgress::nextLevel(1), 1);
    EXPECT_EQ(LevelProgress::nextLevel(17), 17);
    EXPECT_EQ(LevelProgress::nextLevel(50), 50);
    EXPECT_EQ(LevelProgress::nextLevel(51), 1);
    EXPECT_EQ(LevelProgress::nextLevel(0), 1);
}

}  // namespace
