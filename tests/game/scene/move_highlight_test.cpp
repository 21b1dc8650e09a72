// The possible-move highlight: the selection mark over the three cells of the found chain, drawn
// above the items, fading in by twice its step per cycle up to 0.9 and holding there; it holds
// still under the pause menu (the cycle stopped, the board repainted); nothing shows and nothing
// moves while the highlight is off, has no chain, a chain is being built or the results are up.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "game/core/qtimer.h"
#include "game/scene/scene_private.h"
#include "tests/game/scene/playfield_fixture.h"

namespace {

using Place = std::pair<int, int>;

enum class Blocker { None, Paused, Hidden, NoChain, ChainBuilt, Results };

struct PulseCase {
    const char* label;
    Blocker blocker;
    double opacity;
    double step;
    double nextOpacity;
    double nextStep;
};

class MoveHighlightTest : public PlayfieldFixture, public ::testing::WithParamInterface<PulseCase> {
  protected:
    // Shows the highlight over a diagonal chain of a 3 x 3 board.
    void showChain() {
        layBoard(3, 3, 0);
        gameScene->moveVisible = 1;
        gameScene->moveCell1 = QPoint(0, 0);
        gameScene->moveCell2 = QPoint(1, 1);
        gameScene->moveCell3 = QPoint(2, 1);
    }
};

TEST_P(MoveHighlightTest, MarksTheChainAndFadesInOncePerCycle) {
    const PulseCase& param = GetParam();
    showChain();
    gameScene->cycleTimer->start();
    switch (param.blocker) {
        case Blocker::None:
            break;
        case Blocker::Paused:
            gameScene->cycleTimer->stop();
            break;
        case Blocker::Hidden:
            gameScene->moveVisible = 0;
            break;
        case Blocker::NoChain:
            gameScene->moveCell3 = QPoint(-1, -1);
            break;
        case Blocker::ChainBuilt:
            gameScene->d->chain = {QPoint(2, 2)};
            break;
        case Blocker::Results:
            gameScene->resultsShown = 1;
            break;
    }
    gameScene->moveOpacity = param.opacity;
    gameScene->moveStep = param.step;
    repaint();

    EXPECT_NEAR(gameScene->moveOpacity, param.nextOpacity, 1e-12);
    EXPECT_DOUBLE_EQ(gameScene->moveStep, param.nextStep);
    std::vector<Place> marks;
    for (const Shown& s : shown("selection.png")) {
        marks.emplace_back(s.x, s.y);
    }
    std::sort(marks.begin(), marks.end());
    if (param.blocker == Blocker::None || param.blocker == Blocker::Paused) {
        EXPECT_EQ(marks, (std::vector<Place>{{92, 50}, {92 + 56, 50 + 56}, {92 + 112, 50 + 56}}));
        EXPECT_GT(depthOf("selection.png"), depthOf("item1.png")) << "the mark lies under items";
    } else if (param.blocker == Blocker::ChainBuilt) {
        EXPECT_EQ(marks, (std::vector<Place>{{92 + 112, 50 + 112}})) << "only the chain's mark";
    } else {
        EXPECT_TRUE(marks.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pulses, MoveHighlightTest,
    ::testing::Values(PulseCase{"Rising", Blocker::None, 0.2, 0.02, 0.24, 0.02},
                      PulseCase{"StopsAtBrightest", Blocker::None, 0.88, 0.02, 0.9, 0.02},
                      PulseCase{"HoldsAtBrightest", Blocker::None, 0.9, 0.02, 0.9, 0.02},
                      PulseCase{"HoldsWhilePaused", Blocker::Paused, 0.3, 0.02, 0.3, 0.02},
                      PulseCase{"Hidden", Blocker::Hidden, 0.3, 0.02, 0.3, 0.02},
                      PulseCase{"NoChain", Blocker::NoChain, 0.3, 0.02, 0.3, 0.02},
                      PulseCase{"ChainBeingBuilt", Blocker::ChainBuilt, 0.3, 0.02, 0.3, 0.02},
                      PulseCase{"ResultsShown", Blocker::Results, 0.3, 0.02, 0.3, 0.02}),
    [](const ::testing::TestParamInfo<PulseCase>& info) { return info.param.label; });

}  // namespace
