// Stored progress at the ends of int's range, played through: the loaded record, the points the
// tool bar needs, a chain, a won level with its time bonus, the count-up of the shown score and the
// text saved at the end all stay in range (the asan preset's UndefinedBehaviorSanitizer checks the
// arithmetic on the way).
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <ostream>
#include <string>

#include "game/core/saturating.h"
#include "game/profile/game_profile.h"
#include "game/profile/profile_text.h"
#include "game/scene/game_scene.h"
#include "game/scene/scene_private.h"
#include "game/tools/tool_set.h"
#include "tests/game/support/world_fixture.h"

namespace {

const char* const kItemPictures[] = {"item1.png",       "item2.png",       "item3.png",
                                     "item4.png",       "item5.png",       "item6.png",
                                     "item_jocker.png", "item_faller.png", "pause.png"};

// One 8 x 8 level with a spawning first inner row.
std::string oneLevelScene() {
    std::string text = "ZVT1 1 0 0\n268435201 6 10 8 8\n";
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            text += r == 1 ? "65 " : "1 ";
        }
        text += "\n";
    }
    return text + "268435455\n";
}

struct ExtremeCase {
    const char* stored;
    int score;         // the loaded record's
    int longestChain;  // the loaded record's
    int bestLevel;     // the loaded record's
    int toolPoints;    // what a tool then needs: never less than 10, however long the chain
};

void PrintTo(const ExtremeCase& c, std::ostream* os) {
    *os << c.stored;
}

class StoredExtremesTest : public WorldFixture, public ::testing::WithParamInterface<ExtremeCase> {
  protected:
    StoredExtremesTest() {
        for (const char* name : kItemPictures) {
            headless.addPicture(name, 56, 56);
        }
        testing_support::writeFile(headless.assets().file("default.zvt"), oneLevelScene());
        headless.engine().store().setString("Mosswick", GetParam().stored);
        buildWorld(GameWorld::kWholeGame);
        scene = world->scene();
    }

    LevelPackInfo* record() { return gameProfile->currentPlayer()->currentLevelPackInfo(); }

    // A chain of three items of one colour down the first column, as a release finds it.
    void releaseChainOfThree() {
        scene->d->chain.clear();
        for (int row = 0; row < 3; ++row) {
            PlaceInfo& cell = scene->place(row, 0);
            delete cell.item;
            cell.item = new GameItem(0);
            scene->d->chain.push_back(QPoint(0, row));
        }
        scene->d->chainKind = 0;
        scene->checkMouseRelease();
    }

    GameScene* scene = nullptr;
};

TEST_P(StoredExtremesTest, PlayOnStoredProgressStaysInRange) {
    const ExtremeCase& c = GetParam();
    ASSERT_EQ(record()->score, c.score);
    ASSERT_EQ(record()->longestChain, c.longestChain);
    ASSERT_EQ(record()->bestLevel, c.bestLevel);

    ASSERT_EQ(scene->initLevel(1), 1);
    EXPECT_EQ(toolset->d->needed, c.toolPoints);
    EXPECT_EQ(scene->score, c.score);

    releaseChainOfThree();
    const int afterChain = saturatingAdd(c.score, 1);
    EXPECT_EQ(scene->score, afterChain);

    scene->timeLeft = 600;
    scene->levelWon();
    EXPECT_EQ(record()->score, saturatingAdd(afterChain, 1200));
    EXPECT_EQ(record()->timeBonus, 1200);
    scene->countUpStatistics();
    EXPECT_EQ(scene->score, saturatingAdd(afterChain, 2));

    int saved[kProfileFieldCount] = {};
    const std::string text = headless.engine().store().getString("Mosswick");
    ASSERT_EQ(readProfileFields(text.c_str(), saved), kProfileFieldCount) << text;
    EXPECT_EQ(saved[2], 2);
    EXPECT_EQ(saved[3], record()->score);
    EXPECT_GE(saved[3], 0);
    EXPECT_EQ(saved[4], c.longestChain);
    EXPECT_EQ(saved[5], c.bestLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StoredExtremesTest,
    ::testing::Values(ExtremeCase{"1,1,1,2147483647,2147483647,2147483647", INT_MAX, 256, 50, 10},
                      ExtremeCase{"1,1,1,2147483646,256,1", INT_MAX - 1, 256, 1, 10},
                      ExtremeCase{"1,1,1,2147482000,3,1", 2147482000, 3, 1, 100},
                      ExtremeCase{"1,1,1,-2147483648,-2147483648,-2147483648", 0, 3, 1, 100},
                      ExtremeCase{"0,0,-2147483648,-1,2147483647,-1", 0, 256, 1, 10}));

}  // namespace
