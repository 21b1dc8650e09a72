// The record of the levels after the pack: each win opens the next, the text starts at the first
// of them and is read up to its first bad pair, like the pack's record.
#include "game/profile/beyond_progress.h"

#include <gtest/gtest.h>

#include <string>

#include "game/profile/level_progress.h"

namespace {

TEST(BeyondProgressTest, EachWinOpensTheNextLevelOnly) {
    BeyondProgress progress;
    EXPECT_EQ(progress.highestWon(), 50);
    EXPECT_TRUE(progress.unlocked(51));
    EXPECT_FALSE(progress.unlocked(52));
    EXPECT_FALSE(progress.unlocked(50));
    progress.recordWin(51, 2, 300);
    progress.recordWin(52, 1, 90);
    EXPECT_TRUE(progress.unlocked(53));
    EXPECT_FALSE(progress.unlocked(54));
    EXPECT_EQ(progress.nextLevel(), 53);
    EXPECT_EQ(progress.text(), "1;2:300,1:90");
    // A worse replay lowers nothing; a level of the pack, or one past the last, is not this list.
    progress.recordWin(51, 1, 10);
    progress.recordWin(50, 3, 10);
    progress.recordWin(BeyondProgress::kLastLevel + 1, 3, 10);
    EXPECT_EQ(progress.text(), "1;2:300,1:90");
    EXPECT_EQ(progress.stars(50), 0);
}

TEST(BeyondProgressTest, TheLastLevelStaysTheNextOnceWon) {
    BeyondProgress progress;
    progress.recordWin(BeyondProgress::kLastLevel, 3, 1);
    EXPECT_EQ(progress.nextLevel(), BeyondProgress::kLastLevel);
    BeyondProgress again;
    EXPECT_EQ(again.read(progress.text()), "");
    EXPECT_EQ(again, progress);
}

TEST(BeyondProgressTest, ADamagedTextKeepsThePairsBeforeTheDamage) {
    struct Case {
        const char* text;
        const char* kept;
        const char* problem;
    };
    const Case cases[] = {
        {"1;3:500,2:200", "1;3:500,2:200", ""},
        {"1;3:500,9:200,1:1", "1;3:500", "level 52 is not stars 0-3 and a score 0-1073741823"},
        {"1;0:5", "1;", "level 51 is not stars 0-3 and a score 0-1073741823"},
        {"1;3:500,", "1;3:500", "it ends with a comma"},
        {"levels", "1;", "it does not start with the version \"1;\""},
    };
    for (const Case& c : cases) {
        BeyondProgress progress;
        EXPECT_EQ(progress.read(c.text), c.problem) << c.text;
        EXPECT_EQ(progress.text(), c.kept) << c.text;
    }
}

TEST(BeyondProgressTest, ThePacksRecordStillHoldsFiftyLevelsFromTheFirst) {
    LevelProgress pack;
    std::string text = "1;";
    for (int level = 1; level <= 51; ++level) {
        text += level > 1 ? ",1:0" : "1:0";
    }
    EXPECT_EQ(pack.read(text), "it holds more than 50 levels");
    EXPECT_EQ(pack.highestWon(), 50);
}

}  // namespace
