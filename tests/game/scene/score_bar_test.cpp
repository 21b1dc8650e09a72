// The score bar and the current tool agree at every level start: a filling bar is shown and its
// tool hidden, a full bar is hidden and its tool shown, however the previous level ended while
// its tool was ready and unused.
#include <gtest/gtest.h>

#include "game/core/signal_ids.h"
#include "game/effects/progress_bar.h"
#include "game/scene/scene_private.h"
#include "game/targets/target_control.h"
#include "game/tools/game_tool.h"
#include "game/tools/tool_set.h"
#include "game/ui/dialogs.h"
#include "game/ui/menu_widget.h"
#include "tests/game/support/scene_fixture.h"

namespace {

enum class Ending { RestartAfterFailing, ExitAfterFailingThenContinue, BackKeyThenContinue, Win };

struct Case {
    Ending ending;
    bool toolReadyAfter;  // the next level starts with the stored full bar
};

class ScoreBarTest : public SceneFixture, public testing::WithParamInterface<Case> {
  protected:
    void startLevel(int n) {
        record()->level = n;
        QObject::emitSignal(gameScene->menu.get(), signal_id::kMenuContinue);
        finishStartup();
    }
    void expectBarAndToolAgree(const char* when) {
        const bool ready = ToolSet::isActive();
        EXPECT_EQ(toolset->d->bar->visible, !ready) << when;
        EXPECT_EQ(toolset->currentTool()->isVisible(), ready) << when;
    }
};

}  // namespace

TEST_P(ScoreBarTest, TheNextLevelShowsTheBarOrTheToolAsTheBarStands) {
    const Case c = GetParam();
    record()->toolScore = 0;
    startLevel(2);
    expectBarAndToolAgree("at the first start");
    toolset->addScore(100);
    ASSERT_TRUE(ToolSet::isActive());
    expectBarAndToolAgree("with the bar just full");

    auto fail = [this] {
        gameScene->timeLeft = 1;
        gameScene->countTime();
        ASSERT_TRUE(gameScene->resultsShown);
    };
    switch (c.ending) {
        case Ending::RestartAfterFailing:
            fail();
            // "Restart Level" sends the signal of "Next Level".
            QObject::emitSignal(gameScene->d->levelFailDialog.get(), signal_id::kNextLevel);
            break;
        case Ending::ExitAfterFailingThenContinue:
            fail();
            QObject::emitSignal(gameScene->d->levelFailDialog.get(), signal_id::kExitToMenu);
            QObject::emitSignal(gameScene->menu.get(), signal_id::kMenuContinue);
            break;
        case Ending::BackKeyThenContinue:
            gameScene->backToMainMenu();
            QObject::emitSignal(gameScene->menu.get(), signal_id::kMenuContinue);
            break;
        case Ending::Win:
            clearTargets();
            frames(5);
            QObject::emitSignal(gameScene->d->levelWinDialog.get(), signal_id::kNextLevel);
            break;
    }
    ASSERT_TRUE(gameScene->startupFlag) << "no new level was set up";
    EXPECT_EQ(ToolSet::isActive(), c.toolReadyAfter);
    expectBarAndToolAgree("at the next start");
    finishStartup();
    expectBarAndToolAgree("once the next level plays");
}

INSTANTIATE_TEST_SUITE_P(EveryEnding, ScoreBarTest,
                         testing::Values(Case{Ending::RestartAfterFailing, false},
                                         Case{Ending::ExitAfterFailingThenContinue, false},
                                         Case{Ending::BackKeyThenContinue, false},
                                         Case{Ending::Win, true}));
