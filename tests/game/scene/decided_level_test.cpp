// Once the last target has filled the level is decided: while that target sinks away the board
// takes no new chain, a chain held at that moment is dropped without effect, the clock stands
// still, and the level ends won with its board full.
#include <gtest/gtest.h>

#include "game/core/signal_ids.h"
#include "game/scene/scene_private.h"
#include "game/targets/target_control.h"
#include "game/ui/dialogs.h"
#include "game/ui/menu_widget.h"
#include "tests/game/scene/full_field.h"
#include "tests/game/scene/scene_input.h"
#include "tests/game/support/scene_fixture.h"

namespace {

enum class Gap { ChainDraggedAfterTheFill, ChainHeldAtTheFill };

class DecidedLevelTest : public SceneFixture, public testing::WithParamInterface<Gap> {
  protected:
    void SetUp() override {
        record()->level = 2;
        QObject::emitSignal(gameScene->menu.get(), signal_id::kMenuContinue);
        finishStartup();
        frames(40);  // the first falls settle and the targets come to rest
        layRunOfThree(*gameScene);
    }
    void dragChain() {
        dragAlongRow(*gameScene, 3, 2, 4, [this] { frames(1); });
    }
    // Every target filled and sinking, as after the chain that fills the last one.
    void fillEveryTarget() {
        for (GameTarget* target : targetControl->targets) {
            target->count = target->needed;
            target->anim.state = GameTargetAnim::Filled;
        }
    }
    bool boardFull() {
        for (int r = 1; r < 7; ++r) {
            for (int c = 1; c < 7; ++c) {
                if (kindAt(r, c) == -1) {
                    return false;
                }
            }
        }
        return true;
    }
};

}  // namespace

TEST_P(DecidedLevelTest, TheBoardTakesNoChainAndEndsFull) {
    TraceRecorder trace;
    const int score = gameScene->score;
    if (GetParam() == Gap::ChainHeldAtTheFill) {
        dragChain();
        ASSERT_EQ(gameScene->d->chain.size(), 3u);
        fillEveryTarget();
        frames(1);
        EXPECT_TRUE(gameScene->d->chain.empty()) << "the held chain outlived the win";
    } else {
        fillEveryTarget();
        dragChain();
        EXPECT_TRUE(gameScene->d->chain.empty()) << "a chain started on a won board";
    }
    release(cellCentre(3, 4));
    frames(1);
    EXPECT_TRUE(trace.named("chain").empty());
    EXPECT_EQ(gameScene->score, score);
    EXPECT_EQ(kindAt(3, 3), 0) << "the chain's items were removed";
    EXPECT_TRUE(trace.named("level-won").empty()) << "the targets had not sunk away yet";

    for (int i = 0; i < 100 && !gameScene->resultsShown; ++i) {
        frames(1);
    }
    ASSERT_EQ(trace.named("level-won").size(), 1u);
    EXPECT_TRUE(isShown(gameScene->d->levelWinDialog.get()));
    EXPECT_EQ(gameScene->d->levelWinDialog->score, score);
    EXPECT_TRUE(boardFull());
    // Touches on the board under the dialog change nothing either.
    dragChain();
    release(cellCentre(3, 4));
    frames(20);
    EXPECT_TRUE(trace.named("chain").empty());
    EXPECT_TRUE(boardFull());
    EXPECT_TRUE(isShown(gameScene->d->levelWinDialog.get()));
}

INSTANTIATE_TEST_SUITE_P(BothWays, DecidedLevelTest,
                         testing::Values(Gap::ChainDraggedAfterTheFill, Gap::ChainHeldAtTheFill));

TEST_F(DecidedLevelTest, TheClockStandsStillOnceTheLastTargetFilled) {
    TraceRecorder trace;
    gameScene->timeLeft = 1;
    fillEveryTarget();
    for (int i = 0; i < 200 && !gameScene->resultsShown; ++i) {
        frames(1);
    }
    EXPECT_TRUE(trace.named("level-failed").empty()) << "a level with every target filled lost";
    ASSERT_EQ(trace.named("level-won").size(), 1u);
    EXPECT_EQ(gameScene->d->levelWinDialog->timeLeft, 1);
    EXPECT_TRUE(isShown(gameScene->d->levelWinDialog.get()));
}
