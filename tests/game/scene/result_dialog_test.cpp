// A result dialog belongs to the level that opened it: leaving for the menu and every level
// set-up close it, its buttons and its hold on presses, whichever of the three dialogs it is.
#include <gtest/gtest.h>

#include "game/core/signal_ids.h"
#include "game/profile/game_profile.h"
#include "game/scene/scene_private.h"
#include "game/targets/target_control.h"
#include "game/ui/dialogs.h"
#include "game/ui/menu_widget.h"
#include "tests/game/support/scene_fixture.h"

namespace {

enum class Result { Failed, Won, GameWon };
// How the player gets from the dialog to a new level.
enum class Route { BackKeyThenContinue, BackKeyThenStart, SetUpOverTheDialog };

struct Case {
    Result result;
    Route route;
};

class ResultDialogTest : public SceneFixture, public testing::WithParamInterface<Case> {
  protected:
    // Plays level n to the given result; returns its dialog.
    LevelWinDialog* reach(Result result) {
        // Winning level 50 ends the game and opens its own dialog, while a win at level 2 opens
        // the ordinary one.
        record()->level = result == Result::GameWon ? 50 : 2;
        QObject::emitSignal(gameScene->menu.get(), signal_id::kMenuContinue);
        finishStartup();
        if (result == Result::Failed) {
            // One second is left and countTime is called directly, so the level fails at once
            // without running any frames.
            gameScene->timeLeft = 1;
            gameScene->countTime();
        } else {
            // A win is noticed while frames run, hence the few frames after the targets are
            // cleared.
            clearTargets();
            frames(5);
        }
        switch (result) {
            case Result::Failed:
                return gameScene->d->levelFailDialog.get();
            case Result::Won:
                return gameScene->d->levelWinDialog.get();
            case Result::GameWon:
                break;
        }
        return gameScene->d->gameWinDialog.get();
    }
    bool anyDialogShown() {
        return isShown(gameScene->d->levelWinDialog.get()) ||
               isShown(gameScene->d->levelFailDialog.get()) ||
               isShown(gameScene->d->gameWinDialog.get());
    }
};

}  // namespace

// Opens a dialog, leaves it by the given route, and then presses where its buttons were, to show
// that neither the picture nor the buttons outlived the level.
TEST_P(ResultDialogTest, TheDialogClosesWithItsLevel) {
    const Case c = GetParam();
    LevelWinDialog* dialog = reach(c.result);
    ASSERT_TRUE(isShown(dialog));
    // The button positions are read while the dialog is still open, as they are needed after it
    // has closed.
    const QPoint exitButton = dialog->secondButton->rect.center();
    const QPoint firstButton = dialog->firstButton->rect.center();

    if (c.route == Route::SetUpOverTheDialog) {
        // Sets up a level without passing through the menu, so that initLevel itself has to close
        // the dialog.
        ASSERT_EQ(gameScene->initLevel(2), 1);
    } else {
        gameScene->backToMainMenu();
        EXPECT_FALSE(anyDialogShown()) << "the menu opened over a result dialog";
        EXPECT_FALSE(gameScene->resultsShown);
        // A result of 0 means that no panel took the event, so the closed dialog no longer holds
        // back presses meant for the menu.
        EXPECT_EQ(gameScene->d->panelControl->mouseClick(exitButton, 1), 0);
        EXPECT_EQ(gameScene->d->panelControl->mouseMove(exitButton, 1), 0);
        QObject::emitSignal(gameScene->menu.get(), c.route == Route::BackKeyThenStart
                                                       ? signal_id::kMenuStart
                                                       : signal_id::kMenuContinue);
    }
    ASSERT_TRUE(gameProfile->inGame);
    // Checked before finishStartup, so that the set-up itself must have closed the dialog and not
    // some later frame.
    EXPECT_FALSE(anyDialogShown());
    EXPECT_FALSE(gameScene->resultsShown);
    finishStartup();
    // Kept for comparison, because a first button that still worked could move the game to another
    // level.
    const int level = gameScene->levelNumber;
    // The dialog's buttons are gone: a press where "Exit to Menu" stood leaves nothing.
    press(exitButton);
    // Frames run after each press, so that a surviving button would have time to act before the
    // checks.
    frames(2);
    press(firstButton);
    frames(2);
    EXPECT_FALSE(gameScene->menu->isActive());
    EXPECT_TRUE(gameProfile->inGame);
    EXPECT_EQ(gameScene->levelNumber, level);
    EXPECT_FALSE(anyDialogShown());
}

// Seven of the nine combinations: each result with a set-up over its dialog, a failed level by
// both menu routes, a won level by Continue and a won game by Start.
INSTANTIATE_TEST_SUITE_P(EveryDialog, ResultDialogTest,
                         testing::Values(Case{Result::Failed, Route::BackKeyThenContinue},
                                         Case{Result::Won, Route::BackKeyThenContinue},
                                         Case{Result::GameWon, Route::BackKeyThenStart},
                                         Case{Result::Failed, Route::BackKeyThenStart},
                                         Case{Result::Failed, Route::SetUpOverTheDialog},
                                         Case{Result::Won, Route::SetUpOverTheDialog},
                                         Case{Result::GameWon, Route::SetUpOverTheDialog}));
