// The possible-move highlight's pulse: drawn at the current opacity, which then moves by the step
// and turns at 0.5 and 0.0; nothing changes while the highlight is off or has no move.
#include <gtest/gtest.h>

#include "tests/game/playfield/playfield_fixture.h"

namespace {

struct PulseCase {
    const char* label;
    unsigned char visible;
    int firstColumn;  // -1: the move check found no move
    double opacity;
    double step;
    double drawnAt;  // the painter's opacity afterwards
    double nextOpacity;
    double nextStep;
};

class MoveHighlightTest : public PlayfieldFixture,
                          public ::testing::WithParamInterface<PulseCase> {};

TEST_P(MoveHighlightTest, PulseAdvancesOncePerDrawAndTurnsAtItsBounds) {
    const PulseCase& param = GetParam();
    layBoard(3, 3, 0);
    gameScene->moveVisible = param.visible;
    gameScene->moveCell1 = QPoint(param.firstColumn, 0);
    gameScene->moveCell2 = QPoint(1, 1);
    gameScene->moveOpacity = param.opacity;
    gameScene->moveStep = param.step;
    QPainter painter;
    gameScene->drawMoveHighlight(painter);
    EXPECT_DOUBLE_EQ(painter.opacity(), param.drawnAt);
    EXPECT_NEAR(gameScene->moveOpacity, param.nextOpacity, 1e-12);
    EXPECT_DOUBLE_EQ(gameScene->moveStep, param.nextStep);
}

INSTANTIATE_TEST_SUITE_P(
    Pulses, MoveHighlightTest,
    ::testing::Values(PulseCase{"Off", 0, 0, 0.3, 0.02, 1.0, 0.3, 0.02},
                      PulseCase{"NoMove", 1, -1, 0.3, 0.02, 1.0, 0.3, 0.02},
                      PulseCase{"Rising", 1, 0, 0.2, 0.02, 0.2, 0.22, 0.02},
                      PulseCase{"TurnsAtTop", 1, 0, 0.49, 0.02, 0.49, 0.51, -0.02},
                      PulseCase{"Falling", 1, 0, 0.3, -0.02, 0.3, 0.28, -0.02},
                      PulseCase{"TurnsAtBottom", 1, 0, 0.01, -0.02, 0.01, -0.01, 0.02}),
    [](const ::testing::TestParamInfo<PulseCase>& info) { return info.param.label; });

}  // namespace
