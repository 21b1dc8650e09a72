// Level flow: the clock, winning and losing with their dialogs and records, leaving through the
// dialogs, pause and resume, the menu actions, and whole levels driven through the timer core.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/core/qtimer.h"
#include "game/core/signal_ids.h"
#include "game/profile/game_profile.h"
#include "game/scene/scene_private.h"
#include "game/sound/game_sound.h"
#include "game/targets/target_control.h"
#include "game/toolkit/buttons.h"
#include "game/tools/game_bonus.h"
#include "game/tools/tool_set.h"
#include "game/ui/dialogs.h"
#include "game/ui/hint_control.h"
#include "game/ui/menu_widget.h"
#include "tests/game/scene/full_field.h"
#include "tests/game/scene/scene_input.h"
#include "tests/game/support/scene_fixture.h"

namespace {

// Enters levels through the menu's own signals, so each test starts from the state that real play
// would reach, and reads the outcome from the scene, the player's record and the trace.
class LevelFlowTest : public SceneFixture {
  protected:
    // Starts level n from the menu as "Continue" does and plays through the start-up reveal.
    void playLevel(int n) {
        // Continue opens the level stored in the record, so the record has to be set before the
        // signal is sent.
        record()->level = n;
        QObject::emitSignal(gameScene->menu.get(), signal_id::kMenuContinue);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test body
        // would still run on.
        ASSERT_EQ(gameScene->levelNumber, n);
        finishStartup();
    }
    // Gives the piece of the saved profile that holds level and score, for example ",8,240," for
    // level 8 and 240 points. The commas at both ends keep level 8 from matching inside 18.
    std::string profileText(int level, int score) {
        char text[64];
        std::snprintf(text, sizeof text, ",%d,%d,", level, score);
        return text;
    }
};

}  // namespace

TEST_F(LevelFlowTest, TheClockWarnsAtSixtyThirtyAndTheLastFiveAndFailsAtZero) {
    playLevel(2);
    TraceRecorder trace;
    gameScene->timeLeft = 61;
    const int beeps = effectsPlayed("beep.wav");
    std::vector<int> warnedAt;
    for (int i = 0; i < 61; ++i) {
        // The time is noted before the tick, so a warning listed as 60 sounds on the step from 60
        // to 59. The first tick, from 61 to 60, is silent.
        const int before = gameScene->timeLeft;
        const int played = effectsPlayed("beep.wav");
        EXPECT_FALSE(gameScene->resultsShown) << "failed early at " << before;
        gameScene->countTime();
        if (effectsPlayed("beep.wav") > played) {
            warnedAt.push_back(before);
        }
    }
    EXPECT_EQ(warnedAt, (std::vector<int>{60, 30, 5, 4, 3, 2, 1}));
    // The list above holds a tick once however often it beeped; the total of 7 shows that no
    // warning sounded twice.
    EXPECT_EQ(effectsPlayed("beep.wav") - beeps, 7);
    EXPECT_EQ(gameScene->timeLeft, 0);
    EXPECT_TRUE(gameScene->resultsShown);
    EXPECT_TRUE(isShown(gameScene->d->levelFailDialog.get()));
    EXPECT_EQ(gameScene->d->levelFailDialog->level, 2);
    EXPECT_EQ(trace.named("level-failed").size(), 1u);
    EXPECT_EQ(trace.named("time").back().numbers.at("left"), 0);
    EXPECT_FALSE(gameProfile->inGame);
    EXPECT_FALSE(gameScene->clockTimer->isActive());
    // Only the clock stops when the level is lost. The game cycle keeps running under the dialog.
    EXPECT_TRUE(gameScene->cycleTimer->isActive());
}

TEST_F(LevelFlowTest, WinningAMiddleLevelSavesTheProgressWithItsTimeBonus) {
    playLevel(7);
    gameScene->timeLeft = 100;
    gameScene->score = 40;
    clearTargets();
    frames(5);  // the next slow step finds no target
    ASSERT_TRUE(gameScene->resultsShown);
    LevelWinDialog* dialog = gameScene->d->levelWinDialog.get();
    EXPECT_TRUE(isShown(dialog));
    EXPECT_EQ(dialog->level, 7);
    EXPECT_EQ(dialog->timeLeft, 100);
    EXPECT_EQ(dialog->score, 40);
    EXPECT_EQ(record()->level, 8);
    // The time bonus is two points for each second left: 100 seconds give 200, and with the 40
    // points played the record holds 240. The dialog still gets the 40 without the bonus.
    EXPECT_EQ(record()->score, 240);
    EXPECT_EQ(record()->timeBonus, 200);
    EXPECT_EQ(record()->bestLevel, 7);
    // The bonus is in the saved text, not only in memory.
    EXPECT_NE(savedProfile().find(profileText(8, 240)), std::string::npos) << savedProfile();
    // No further falling or second win once the results are up.
    frames(20);
    EXPECT_EQ(record()->level, 8);
    EXPECT_EQ(record()->score, 240);
}

TEST_F(LevelFlowTest, NextLevelFromTheWonDialogStartsTheFollowingLevel) {
    playLevel(2);
    clearTargets();
    // A slow step comes every fifth cycle, so five frames are enough for one to find the targets
    // gone and end the level.
    frames(5);
    ASSERT_TRUE(isShown(gameScene->d->levelWinDialog.get()));
    QObject::emitSignal(gameScene->d->levelWinDialog.get(), signal_id::kNextLevel);
    EXPECT_EQ(gameScene->levelNumber, 3);
    EXPECT_FALSE(gameScene->resultsShown);
    // The new level is in its start-up reveal again, which finishStartup would play through.
    EXPECT_TRUE(gameScene->startupFlag);
    EXPECT_TRUE(gameProfile->inGame);
}

TEST_F(LevelFlowTest, FinishingThePackAndLeavingShowsTheMapWithEveryLevelWon) {
    // Level 50 is the last of the pack. Winning it shows the game-won dialog in place of the usual
    // one and stores level 51, one past the pack, which is how later code knows the pack is
    // finished.
    playLevel(50);
    gameScene->timeLeft = 10;
    clearTargets();
    frames(5);
    ASSERT_TRUE(isShown(gameScene->d->gameWinDialog.get()));
    EXPECT_EQ(record()->level, 51);
    QObject::emitSignal(gameScene->d->gameWinDialog.get(), signal_id::kExitToMenu);
    EXPECT_EQ(record()->level, 51);
    EXPECT_TRUE(gameScene->menu->isActive());
    EXPECT_TRUE(gameScene->menu->isIdleState());
    EXPECT_EQ(gameScene->menu->currentPage, MenuWidget::MapPage);
    EXPECT_FALSE(gameScene->resultsShown);
    EXPECT_FALSE(gameScene->cycleTimer->isActive());
}

// The back key out of the game-won dialog: the title's Continue leads to the map, and the back
// key from there to a title that still answers.
TEST_F(LevelFlowTest, TheBackKeyOutOfTheGameWonDialogLeavesATitleThatAnswers) {
    playLevel(50);
    clearTargets();
    frames(5);
    ASSERT_TRUE(isShown(gameScene->d->gameWinDialog.get()));
    MenuWidget* menu = gameScene->menu.get();
    // The first round leaves from the dialog and ends on the map that Continue opens. The second
    // starts from that map, so it covers the back key there too.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        gameScene->backToMainMenu();
        ASSERT_TRUE(menu->isIdleState());
        ASSERT_TRUE(menu->continueButton->isVisible());
        QMouseEvent press;
        // Pressing the middle of the button, rather than sending its signal, also shows that the
        // title takes input again.
        press.x = menu->continueButton->x() + menu->continueButton->width() / 2;
        press.y = menu->continueButton->y() + menu->continueButton->height() / 2;
        menu->mousePressEvent(press);
        EXPECT_EQ(menu->currentPage, MenuWidget::MapPage);
        EXPECT_TRUE(menu->isIdleState());
        EXPECT_EQ(record()->level, 51);
    }
}

TEST_F(LevelFlowTest, TheGameWonNextLevelButtonAddsNoSecondTimeBonus) {
    playLevel(50);
    gameScene->timeLeft = 10;
    clearTargets();
    frames(5);
    // Taken after the win, so the 20 points for the 10 seconds left are already in. A second bonus
    // would show up as 20 more in both values.
    const int score = record()->score;
    const int bonus = record()->timeBonus;
    // Recording starts only after the win, so the trace holds just what the two signals below
    // cause.
    TraceRecorder trace;
    // The button is not drawn but still takes presses; it sends kNextLevel.
    QObject::emitSignal(gameScene->d->gameWinDialog.get(), signal_id::kNextLevel);
    // The second press comes when the map is already open and must leave everything as it was.
    QObject::emitSignal(gameScene->d->gameWinDialog.get(), signal_id::kNextLevel);
    EXPECT_EQ(record()->score, score);
    EXPECT_EQ(record()->timeBonus, bonus);
    EXPECT_TRUE(trace.named("statistics").empty());
    EXPECT_TRUE(gameScene->menu->isActive());
    EXPECT_EQ(gameScene->menu->currentPage, MenuWidget::MapPage);
    EXPECT_EQ(record()->level, 51);
}

TEST_F(LevelFlowTest, LeavingAfterFailingTheLastLevelKeepsThatLevel) {
    playLevel(50);
    gameScene->timeLeft = 1;
    gameScene->countTime();
    ASSERT_TRUE(isShown(gameScene->d->levelFailDialog.get()));
    QObject::emitSignal(gameScene->d->levelFailDialog.get(), signal_id::kExitToMenu);
    // A loss does not move the record on: it stays at 50, where a win would have made it 51.
    EXPECT_EQ(record()->level, 50);
    EXPECT_TRUE(gameScene->menu->isActive());
}

TEST_F(LevelFlowTest, RestartAfterFailingPlaysTheSameLevelAgain) {
    playLevel(3);
    // With one second left a single countTime call loses the level, without waiting for the clock
    // timer.
    gameScene->timeLeft = 1;
    gameScene->countTime();
    // "Restart Level" sends the signal of "Next Level".
    QObject::emitSignal(gameScene->d->levelFailDialog.get(), signal_id::kNextLevel);
    EXPECT_EQ(gameScene->levelNumber, 3);
    EXPECT_TRUE(gameScene->startupFlag);
}

TEST_F(LevelFlowTest, PauseStopsEverythingAndResumeRestartsTheClock) {
    playLevel(2);
    ASSERT_TRUE(gameScene->clockTimer->isActive());
    const QRect button = gameScene->pauseButton->geometory();
    press(QPoint(button.x() + 5, button.y() + 5));
    EXPECT_TRUE(gameProfile->paused);
    EXPECT_TRUE(gameScene->menu->isActive());
    EXPECT_TRUE(gameScene->inputBlocked);
    EXPECT_FALSE(gameScene->cycleTimer->isActive());
    EXPECT_FALSE(gameScene->clockTimer->isActive());
    const int left = gameScene->timeLeft;
    // The clock counts one second per 40 frames, so 100 frames would take off two seconds if it
    // still ran.
    frames(100);
    EXPECT_EQ(gameScene->timeLeft, left);
    QObject::emitSignal(gameScene->menu.get(), signal_id::kMenuResume);
    EXPECT_FALSE(gameProfile->paused);
    EXPECT_FALSE(gameScene->inputBlocked);
    EXPECT_TRUE(gameScene->pauseButton->isVisible());
    // One second of 40 frames and one to spare, so exactly one tick falls in after the resume.
    frames(41);
    EXPECT_EQ(gameScene->timeLeft, left - 1);
}

TEST_F(LevelFlowTest, ThePressThatPausesNeverReachesTheToolBarAfterResume) {
    playLevel(2);
    // The toolset keeps ownership; this pointer serves only to compare inUse before and after.
    GameTool* waiting = toolset->tools[1].get();  // a pointing tool waiting for its cell
    toolset->inUse = waiting;
    const QRect button = gameScene->pauseButton->geometory();
    press(QPoint(button.x() + 5, button.y() + 5));
    ASSERT_TRUE(gameProfile->paused);
    QObject::emitSignal(gameScene->menu.get(), signal_id::kMenuResume);
    // Gives a press left over from the pause time to reach the tool bar, where it would end the
    // tool's wait.
    frames(20);
    EXPECT_EQ(toolset->inUse, waiting);
}

TEST_F(LevelFlowTest, PauseIsRefusedWithoutAGameOrWithABonusMenuOpen) {
    // No level has been started yet, so there is nothing to pause.
    gameScene->pauseGame();
    EXPECT_FALSE(gameProfile->paused);
    playLevel(2);
    // Kind 0 already counts as an open bonus menu, so zero does not mean that none is open.
    gameBonus->menuKind = 0;
    gameScene->pauseGame();
    EXPECT_FALSE(gameProfile->paused);
    EXPECT_TRUE(gameScene->clockTimer->isActive());
}

TEST_F(LevelFlowTest, TheBackKeyAbandonsAPausedLevelAndResumesTheMusic) {
    playLevel(2);
    gameScene->pauseGame();
    // Music must be enabled for its return to show in musicOn.
    sndEngine->musicEnabled = true;
    // Puts the pause menu away first, so that the menu found active below was brought back by
    // backToMainMenu.
    gameScene->menu->activate(false);
    gameScene->backToMainMenu();
    EXPECT_TRUE(gameScene->menu->isActive());
    EXPECT_FALSE(gameProfile->paused);
    EXPECT_FALSE(gameProfile->inGame);
    EXPECT_TRUE(sndEngine->musicOn);
    EXPECT_FALSE(gameScene->cycleTimer->isActive());
    EXPECT_EQ(record()->level, 2);
}

TEST_F(LevelFlowTest, ContinueBeyondThePackOpensTheMapAndLevelOneKeepsTheProgress) {
    record()->level = 51;
    QObject::emitSignal(gameScene->menu.get(), signal_id::kMenuContinue);
    EXPECT_FALSE(gameProfile->inGame);
    // No field has been laid: the signal opened the map instead of starting a level 51.
    EXPECT_EQ(gameScene->rows, 0);
    EXPECT_EQ(gameScene->menu->currentPage, MenuWidget::MapPage);
    record()->score = 99;
    // kMenuStart plays the level chosen on the map, whatever level the record holds.
    gameScene->menu->chosenLevel = 1;
    QObject::emitSignal(gameScene->menu.get(), signal_id::kMenuStart);
    EXPECT_EQ(gameScene->levelNumber, 1);
    EXPECT_EQ(record()->level, 51);
    EXPECT_EQ(gameScene->score, 99) << "the level plays on from the stored score";
    EXPECT_TRUE(gameProfile->inGame);
}

// A level played again from the map: its win adds its points to the stored score but never moves
// the stored level back, Next Level goes on along the map, and a lost replay restarts itself.
TEST_F(LevelFlowTest, AReplayKeepsTheStoredLevelAndGoesOnAlongTheMap) {
    record()->level = 7;
    record()->bestLevel = 6;
    record()->score = 500;
    gameScene->menu->chosenLevel = 3;
    QObject::emitSignal(gameScene->menu.get(), signal_id::kMenuStart);
    ASSERT_EQ(gameScene->levelNumber, 3);
    finishStartup();
    gameScene->timeLeft = 10;
    // Added to, not set, because the level began with the stored 500 points. The win then stores
    // 500 + 40 + 2 * 10 = 560.
    gameScene->score += 40;
    clearTargets();
    frames(5);
    ASSERT_TRUE(isShown(gameScene->d->levelWinDialog.get()));
    EXPECT_EQ(record()->level, 7);
    EXPECT_EQ(record()->bestLevel, 6);
    EXPECT_EQ(record()->score, 560);
    EXPECT_NE(savedProfile().find(profileText(7, 560)), std::string::npos) << savedProfile();
    QObject::emitSignal(gameScene->d->levelWinDialog.get(), signal_id::kNextLevel);
    EXPECT_EQ(gameScene->levelNumber, 4);

    finishStartup();
    gameScene->timeLeft = 1;
    gameScene->countTime();
    ASSERT_TRUE(isShown(gameScene->d->levelFailDialog.get()));
    QObject::emitSignal(gameScene->d->levelFailDialog.get(), signal_id::kNextLevel);
    // The lost level 4 lies below the stored level 7, so this shows that the restart goes by the
    // level just played and not by the record.
    EXPECT_EQ(gameScene->levelNumber, 4) << "Restart Level plays the lost level again";
    EXPECT_EQ(record()->level, 7);
}

TEST_F(LevelFlowTest, ALevelThatCannotBeBuiltReturnsToTheMenu) {
    writeSceneFile("ZVT1 50 0 0 268435455");
    // Keeps the error output expected here out of the test log. The capture has to be ended by the
    // matching Get call, whose text is not needed.
    testing::internal::CaptureStderr();
    QObject::emitSignal(gameScene->menu.get(), signal_id::kMenuStart);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(gameScene->menu->isActive());
    EXPECT_FALSE(gameProfile->inGame);
}

TEST_F(LevelFlowTest, AShownHintStopsTheClockAndBlocksTheBoard) {
    // A hint manager whose balloon is on screen while `showing` is set.
    class ShowingHints : public GameHintControl {
      public:
        explicit ShowingHints(QGraphicsScene* s) : GameHintControl(s) {}
        // A result of 1 tells the scene that a hint is on screen, and the test switches it through
        // up.
        int execute() override { return up ? 1 : 0; }
        bool up = false;
    };
    ShowingHints showing(gameScene);
    // Stands in for the world's hint manager during the test, which then gets its own back.
    struct StandIn {
        // Saved when standIn is built, before hintControl is changed below. As standIn is declared
        // after showing, it is destroyed first, so hintControl never points to a destroyed
        // manager, even when an ASSERT leaves the test early.
        GameHintControl* const own = hintControl;
        ~StandIn() { hintControl = own; }
    } standIn;
    hintControl = &showing;
    ShowingHints* hints = &showing;
    playLevel(2);
    ASSERT_TRUE(gameScene->clockTimer->isActive());
    hints->up = true;
    frames(1);
    EXPECT_FALSE(gameScene->clockTimer->isActive());
    EXPECT_TRUE(gameScene->inputBlocked);
    const int left = gameScene->timeLeft;
    press(cellCentre(2, 2));
    // The press was turned away before the scene noted where it began, so no chain can grow from
    // it.
    EXPECT_TRUE(gameScene->pressPoint.isNull());
    // Two seconds' worth of frames, in which a running clock would have lost two.
    frames(80);
    EXPECT_EQ(gameScene->timeLeft, left);
    hints->up = false;
    frames(1);
    EXPECT_TRUE(gameScene->clockTimer->isActive());
    EXPECT_FALSE(gameScene->inputBlocked);
}

TEST_F(LevelFlowTest, AddingTimeRaisesTheClockWithAPopup) {
    gameScene->timeLeft = 20;
    gameScene->addTime(80);
    EXPECT_EQ(gameScene->timeLeft, 100);
    ASSERT_EQ(gameScene->popups.size(), 1u);
}

TEST_F(LevelFlowTest, AWholeLevelChainFallRefillAndWin) {
    // Must exist before playLevel, or the events of entering the level and laying its board would
    // be missed.
    TraceRecorder trace;
    playLevel(2);
    ASSERT_EQ(trace.named("enter-level").size(), 1u);
    ASSERT_EQ(trace.named("board").size(), 1u);
    const std::vector<int> cells = trace.named("board")[0].cells;
    // The trace lists the 8 x 8 board row by row, so cell (r, c) is at r * 8 + c: 8 + 1 is (1, 1)
    // and 63 is the corner (7, 7). -2 marks a cell outside the field and -1 an empty one.
    ASSERT_EQ(cells.size(), 64u);
    EXPECT_EQ(cells[0], -2);  // the border ring is outside the field
    EXPECT_EQ(cells[8 + 1], gameScene->place(1, 1).item != nullptr ? kindAt(1, 1) : -1);
    EXPECT_EQ(cells[63], -2);
    EXPECT_FALSE(gameScene->inputBlocked);
    frames(10);  // let the first refills and falls settle
    layRunOfThree(*gameScene);
    const int score = gameScene->score;
    dragAlongRow(*gameScene, 3, 2, 4, [this] { frames(1); });
    ASSERT_EQ(gameScene->d->chain.size(), 3u);
    release(cellCentre(3, 4));
    frames(1);
    EXPECT_EQ(gameScene->score, score + 1);
    ASSERT_EQ(trace.named("chain").size(), 1u);
    EXPECT_EQ(trace.named("chain")[0].numbers.at("length"), 3);
    EXPECT_EQ(trace.named("chain")[0].numbers.at("kind"), 0);
    // Looked at one frame after the release, before the items above have had time to fall in.
    EXPECT_EQ(kindAt(3, 3), -1);
    // The column above falls in and the spawn row refills; after a while the field is full.
    frames(60);
    for (int r = 1; r < 7; ++r) {
        for (int c = 1; c < 7; ++c) {
            EXPECT_NE(kindAt(r, c), -1) << r << "," << c;
        }
    }
    // layRunOfThree gave (2, 3) above the gap kind 1 + 5 % 5 = 1, so a 0 here would mean that the
    // chain's own item was still in place.
    EXPECT_NE(kindAt(3, 3), 0);  // the item that fell in came from above
    clearTargets();
    frames(5);
    EXPECT_TRUE(isShown(gameScene->d->levelWinDialog.get()));
    EXPECT_EQ(trace.named("level-won").size(), 1u);
    EXPECT_EQ(record()->level, 3);
}

TEST_F(LevelFlowTest, AWholeLevelLostOnTime) {
    playLevel(2);
    gameScene->timeLeft = 3;
    // Three clock seconds of 40 frames and one spare frame. The loss comes from the running timer
    // here, with no direct call of countTime.
    frames(3 * 40 + 1);
    EXPECT_TRUE(isShown(gameScene->d->levelFailDialog.get()));
    EXPECT_EQ(gameScene->timeLeft, 0);
    EXPECT_EQ(record()->level, 2);
}
