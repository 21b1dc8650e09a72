// The won level's count-up: a second after the dialog opens, each remaining second becomes two
// points of the shown score with a tick, until the shown score equals the recorded one.
#include <gtest/gtest.h>

#include "game/core/qtimer.h"
#include "game/core/signal_ids.h"
#include "game/profile/game_profile.h"
#include "game/scene/scene_private.h"
#include "game/ui/dialogs.h"
#include "game/ui/menu_widget.h"
#include "tests/game/support/scene_fixture.h"

namespace {

class StatisticsCountTest : public SceneFixture {
  protected:
    // Plays level n from the menu, then empties its targets with the given clock and score.
    void winLevel(int n, int secondsLeft, int points) {
        // The continue signal starts the level that the record names, so the number has to be
        // written before it is sent.
        record()->level = n;
        QObject::emitSignal(gameScene->menu.get(), signal_id::kMenuContinue);
        ASSERT_EQ(gameScene->levelNumber, n);
        finishStartup();
        // Clock and score are set once the reveal is over and just before the targets go, so the
        // win is reckoned from these values. A failed ASSERT here leaves only this helper, not the
        // test that called it.
        gameScene->timeLeft = secondsLeft;
        gameScene->score = points;
        clearTargets();
        frames(5);
        ASSERT_TRUE(gameScene->resultsShown);
    }
};

struct CountCase {
    const char* label;
    int level;  // 50 is the pack's last: the game-won dialog
    int secondsLeft;
};

class CountUpTest : public StatisticsCountTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountUpTest, TheShownScoreCountsUpToTheRecordedOne) {
    const CountCase& param = GetParam();
    winLevel(param.level, param.secondsLeft, 40);
    // The cast gives both branches of the conditional one common pointer type.
    LevelWinDialog* dialog = param.level == 50
                                 ? gameScene->d->gameWinDialog.get()
                                 : static_cast<LevelWinDialog*>(gameScene->d->levelWinDialog.get());
    ASSERT_TRUE(isShown(dialog));
    const int recorded = record()->score;
    const int bonus = record()->timeBonus;
    // The record holds the full sum from the moment of the win, before the dialog counts: 40 + 2 *
    // 100 = 240 for the middle level, and plain 40 with no time left.
    EXPECT_EQ(recorded, 40 + 2 * param.secondsLeft);
    // The fixture's count of played effects is cumulative, so ticks are measured from here.
    const int ticks = effectsPlayed("bonusend.wav");

    // 38 frames of 25 ms are 950 ms.
    frames(38);  // within the first second nothing counts
    EXPECT_EQ(dialog->score, 40);
    EXPECT_EQ(effectsPlayed("bonusend.wav"), ticks);

    // Three frames cross the one-second mark, then one frame goes to each remaining second. The 20
    // spare ones would expose a count that runs on past zero or a timer that is never stopped.
    frames(3 + param.secondsLeft + 20);
    EXPECT_EQ(dialog->score, recorded);
    EXPECT_EQ(gameScene->score, recorded);
    EXPECT_EQ(gameScene->timeLeft, 0);
    EXPECT_EQ(effectsPlayed("bonusend.wav") - ticks, param.secondsLeft);
    EXPECT_EQ(record()->score, recorded) << "the bonus went into the record twice";
    EXPECT_EQ(record()->timeBonus, bonus);
    EXPECT_FALSE(gameScene->countUpTimer->isActive());
}

INSTANTIATE_TEST_SUITE_P(Wins, CountUpTest,
                         ::testing::Values(CountCase{"MiddleLevel", 7, 100},
                                           CountCase{"LastLevel", 50, 30},
                                           CountCase{"NoTimeLeft", 7, 0}),
                         [](const ::testing::TestParamInfo<CountCase>& info) {
                             return info.param.label;
                         });

TEST_F(StatisticsCountTest, CountsOneSecondPerStepAfterTheFirstSecond) {
    winLevel(7, 100, 40);
    frames(40);
    // The value is read and not fixed, so the test pins the step of two points a frame without
    // depending on the exact frame of the first step.
    const int shown = gameScene->d->levelWinDialog->score;
    EXPECT_GT(shown, 40);
    frames(1);
    EXPECT_EQ(gameScene->d->levelWinDialog->score, shown + 2);
}

TEST_F(StatisticsCountTest, LeavingTheDialogStopsTheCount) {
    winLevel(7, 100, 40);
    // 45 frames are 1125 ms, so the count is under way but far from done when the dialog is left.
    frames(45);
    QObject::emitSignal(gameScene->d->levelWinDialog.get(), signal_id::kExitToMenu);
    const int left = gameScene->timeLeft;
    const int score = gameScene->score;
    frames(20);
    EXPECT_EQ(gameScene->timeLeft, left);
    EXPECT_EQ(gameScene->score, score);
    // The record already had 40 + 2 * 100, so breaking off the count costs the player nothing.
    EXPECT_EQ(record()->score, 240);
}

TEST_F(StatisticsCountTest, AFailedLevelCountsNothing) {
    record()->level = 3;
    QObject::emitSignal(gameScene->menu.get(), signal_id::kMenuContinue);
    finishStartup();
    gameScene->score = 40;
    // With one second left, a single countTime call runs the clock out while targets remain, which
    // fails the level.
    gameScene->timeLeft = 1;
    gameScene->countTime();
    ASSERT_TRUE(gameScene->resultsShown);
    const int ticks = effectsPlayed("bonusend.wav");
    // 100 frames are 2.5 seconds, well past the delay after which a won level would be counting.
    frames(100);
    EXPECT_EQ(gameScene->score, 40);
    EXPECT_EQ(effectsPlayed("bonusend.wav"), ticks);
}

}  // namespace
