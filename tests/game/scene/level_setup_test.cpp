// Level set-up: building a level from the scene file, the scenario, refusals that leave the
// board alone, item generation limits and the spawn refill.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "game/core/qtimer.h"
#include "game/display/game_stock.h"
#include "game/effects/progress_bar.h"
#include "game/profile/game_profile.h"
#include "game/scene/scene_private.h"
#include "game/targets/target_control.h"
#include "game/ui/dialogs.h"
#include "tests/game/support/scene_fixture.h"

namespace {

// Runs the scene's set-up calls and checks the state they leave in the field, timers, flags, items
// and dialogs. initLevel is the widest route, while loadLevel, loadSceneFromStream, initScenario,
// generateGameItem and fillEmptyFreeRows are also called directly, so that one stage can be
// checked without the rest. A refused level is told by a return of 0, in some tests together with
// captured console text. The item counts are static and shared between tests, so items generated
// by hand have to be deleted here.
class LevelSetupTest : public SceneFixture {};

}  // namespace

TEST_F(LevelSetupTest, ALevelFillsItsFieldAndStartsTheReveal) {
    // A leftover time from an earlier level; the 600 expected below can then come only from the
    // set-up.
    gameScene->timeLeft = 17;
    ASSERT_EQ(gameScene->initLevel(2), 1);
    EXPECT_EQ(gameScene->rows, 8);
    EXPECT_EQ(gameScene->columns, 8);
    EXPECT_EQ(gameScene->levelNumber, 2);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const PlaceInfo& cell = gameScene->place(r, c);
            const bool inner = r > 0 && r < 7 && c > 0 && c < 7;
            // The outer ring of the 8 x 8 field is no part of play and has no flags. Inner cells
            // carry 0x1, and the top inner row adds 0x60 to it, giving 0x61.
            EXPECT_EQ(cell.flags, inner ? (r == 1 ? 0x61u : 0x1u) : 0u);
            ASSERT_EQ(cell.item != nullptr, inner) << r << "," << c;
            if (inner) {
                EXPECT_EQ(cell.item->state, GameItem::Idle);
                EXPECT_EQ(cell.item->opacity, 1.0);
                EXPECT_NE(cell.item->kind, GameItem::Faller);  // level 2 allows jokers only
            }
        }
    }
    EXPECT_EQ(gameScene->timeLeft, 600);
    EXPECT_EQ(gameScene->bonusTimeFlag, 1);
    EXPECT_TRUE(gameScene->startupFlag);
    EXPECT_TRUE(gameScene->inputBlocked);
    EXPECT_TRUE(gameScene->cycleTimer->isActive());
    // During the reveal the cycle runs but the clock does not, so the player loses no time while
    // input is blocked.
    EXPECT_FALSE(gameScene->clockTimer->isActive());
    EXPECT_EQ(gameScene->cycleCountdown, 1);
    ASSERT_EQ(gameScene->popups.size(), 1u);  // the level banner
    EXPECT_EQ(gameScene->d->timeBar->value, 600.0);
    EXPECT_TRUE(gameProfile->inGame);
}

TEST_F(LevelSetupTest, ScenarioGenerationFlagsByLevel) {
    struct Case {
        int level;
        int flags;
    };
    // The step lies between levels 6 and 7, where 16 becomes 48, that is 16 for jokers plus 32 for
    // fallers. Zero and negative levels get the same flags as level 1.
    for (const Case& c :
         {Case{-3, 16}, Case{0, 16}, Case{1, 16}, Case{6, 16}, Case{7, 48}, Case{12, 48}}) {
        gameScene->initScenario(c.level);
        EXPECT_EQ(gameScene->d->generationFlags, c.flags) << "level " << c.level;
        EXPECT_FALSE(targetControl->targets.empty()) << "level " << c.level;
    }
}

TEST_F(LevelSetupTest, AFileThatCannotBeUsedFailsTheLevelWithAMessage) {
    // All 17 x 4 = 68 cells are supplied, so this file is refused for its size and not for running
    // out of data.
    std::string big = "ZVT1 5 0 0 268435201 6 10 17 4 ";
    for (int i = 0; i < 17 * 4; ++i) {
        big += "1 ";
    }
    struct Case {
        const char* name;
        std::string text;
        int level;
    };
    // Each text breaks one thing. In the second case the file is built with a section 12 but a
    // total of 10, so the total alone must refuse it; in the third the total allows level 2 but
    // only section 1 is there.
    const Case cases[] = {
        {"unknown magic", "XYZ1 5 0 0 268435201 6 10 3 3 1 1 1 1 1 1 1 1 1 268435455", 1},
        {"level beyond the total", sceneFileText(10, {12}), 12},
        {"missing section", sceneFileText(10, {1}), 2},
        {"too many rows", big + "268435455", 1},
        {"truncated cells", "ZVT1 5 0 0 268435201 6 10 4 4 1 1 1", 1},
        {"no file at all", "", 1},
    };
    for (const Case& c : cases) {
        writeSceneFile(c.text);
        testing::internal::CaptureStderr();
        EXPECT_EQ(gameScene->initLevel(c.level), 0) << c.name;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("Error: scene file"), std::string::npos) << c.name << ": " << err;
        EXPECT_FALSE(gameScene->cycleTimer->isActive()) << c.name;
    }
}

TEST_F(LevelSetupTest, ARefusedSectionChangesNothingOnTheBoard) {
    layBoard({"#####", "#012#", "#345#", "#####"});
    gameScene->timeLeft = 77;
    // The section announces 5 x 5 cells and ends after three. The 4 x 5 board must survive, so the
    // new size may not be applied before all the cells have been read.
    std::istringstream bad(std::to_string(268435201) + " 6 10 5 5 1 1 1");
    testing::internal::CaptureStderr();
    EXPECT_EQ(gameScene->loadSceneFromStream(bad, 1), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(gameScene->rows, 4);
    EXPECT_EQ(gameScene->columns, 5);
    EXPECT_EQ(gameScene->timeLeft, 77);
    EXPECT_EQ(kindAt(2, 3), 5);
    EXPECT_EQ(gameScene->place(1, 1).flags, FieldCell);
}

TEST_F(LevelSetupTest, TooFewItemPicturesFailsWithTheGameMessage) {
    // One picture fewer than the six kinds the other tests activate. This message is looked for on
    // stdout, whereas scene file errors go to stderr.
    gameStock->items.resize(5);
    testing::internal::CaptureStdout();
    EXPECT_EQ(gameScene->loadLevel(1), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Error: insufficient items loaded."),
              std::string::npos);
}

TEST_F(LevelSetupTest, NoLevelsInThePackLeavesTheBoardUntouched) {
    layBoard({"####", "#01#", "####"});
    // Level 1 is also beyond a pack of 0 levels, yet the result must be 0 with the board kept, not
    // the game-won path of the next test.
    gameScene->levelCount = 0;
    EXPECT_EQ(gameScene->initLevel(1), 0);
    EXPECT_EQ(gameScene->rows, 3);
    EXPECT_EQ(kindAt(1, 2), 1);
}

TEST_F(LevelSetupTest, ALevelBeyondThePackShowsTheGameWon) {
    ASSERT_EQ(gameScene->levelCount, 50);
    // Running past the last level counts as success and returns 1, although no board is built and
    // rows ends at 0.
    EXPECT_EQ(gameScene->initLevel(51), 1);
    EXPECT_EQ(gameScene->rows, 0);
    EXPECT_TRUE(gameScene->resultsShown);
    EXPECT_TRUE(isShown(gameScene->d->gameWinDialog.get()));
}

TEST_F(LevelSetupTest, GenerationLimitsJokersAndFallers) {
    GameItem::clearItemsCountMap();
    gameScene->selectActiveItems(6);
    // With fallers allowed and none on the board the next item is a faller, unless the joker
    // draw wins first.
    for (int i = 0; i < 20; ++i) {
        // Each item is deleted before the next draw, which returns its count, so every draw starts
        // with no faller on the board.
        GameItem* item = gameScene->generateGameItem(48, {});
        EXPECT_TRUE(item->kind == GameItem::Faller || item->kind == GameItem::Joker);
        delete item;
    }
    struct Case {
        int flags;
        int kind;
        int most;
    };
    for (const Case& c : {Case{16, GameItem::Joker, 6}, Case{32, GameItem::Faller, 3}}) {
        std::vector<GameItem*> live;
        // The items are kept alive so that their counts build up; 600 draws would pass the limits
        // of 6 jokers or 3 fallers many times over if these were not enforced.
        for (int i = 0; i < 600; ++i) {
            live.push_back(gameScene->generateGameItem(c.flags, {}));
            ASSERT_LE(GameItem::itemsCount[c.kind], c.most) << "flags " << c.flags;
        }
        const int other = c.kind == GameItem::Joker ? GameItem::Faller : GameItem::Joker;
        // The counts are not cleared between the cases, so this also relies on deleted items
        // having been taken off the count.
        EXPECT_EQ(GameItem::itemsCount[other], 0) << "flags " << c.flags;
        for (GameItem* item : live) {
            EXPECT_TRUE(item->kind == c.kind || item->kind < 6);
            delete item;
        }
    }
}

TEST_F(LevelSetupTest, ExcludedKindsAreReplacedInListOrder) {
    gameScene->selectActiveItems(6);
    for (int i = 0; i < 30; ++i) {
        GameItem* item = gameScene->generateGameItem(0, {0, 1, 2, 3, 4});
        EXPECT_EQ(item->kind, 5);
        delete item;
        // With all six active kinds excluded there is no valid choice left; the last kind in the
        // list is still returned, so the caller gets an item.
        item = gameScene->generateGameItem(0, {0, 1, 2, 3, 4, 5});
        EXPECT_EQ(item->kind, 5);
        delete item;
    }
}

TEST_F(LevelSetupTest, RefillGivesEmptySpawnCellsFadingItems) {
    gameScene->selectActiveItems(6);
    // A plus is an empty spawn cell and a dot an empty field cell that does not spawn. The spawn
    // cell at (2, 2) shows that spawning is not tied to the top row.
    layBoard({"#####", "#+0+#", "#.+.#", "#####"});
    EXPECT_TRUE(gameScene->fillEmptyFreeRows());
    for (const auto& cell : {std::pair<int, int>{1, 1}, {1, 3}, {2, 2}}) {
        const GameItem* item = gameScene->place(cell.first, cell.second).item;
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->state, GameItem::Born);
        EXPECT_EQ(item->opacity, 0.0);
    }
    EXPECT_EQ(kindAt(2, 1), -1);
    EXPECT_EQ(kindAt(2, 3), -1);
    EXPECT_EQ(gameScene->place(1, 2).item->state, GameItem::Idle);
    // The return value tells whether anything was added; with the spawn cells now occupied, a
    // second call has nothing to do.
    EXPECT_FALSE(gameScene->fillEmptyFreeRows());
}
