// Motion without judder: the rules step every 25 ms, the display shows 60 or 120 frames a second,
// and a frame drawn between two steps shows what moves on its way, as the desktop program draws
// it. While the level's board slides into place, and while fruits fall after a chain, no displayed
// frame repeats the one before.
#include <gtest/gtest.h>

#include <memory>

#include "game/board/game_item.h"
#include "game/board/qgraphics_scene.h"
#include "game/scene/game_scene.h"
#include "tests/e2e/drawn_game.h"
#include "tests/game/scene/full_field.h"
#include "tests/game/scene/scene_input.h"

namespace {

// Design pixels of the title's Start.
const engine::Vec2 kStart{513, 294};
// Left of the board: dismisses a balloon of the first level's tutorial and touches nothing else.
const engine::Vec2 kHintTap{40, 400};
constexpr int kTutorialHints = 8;

class MovingBoard : public testing::TestWithParam<int>, protected DrawnGame {
  protected:
    void SetUp() override { launch(); }
    void TearDown() override { shutdown(); }

    // Runs one frame at the display rate and draws it with the engine's step blend; whether it
    // drew a new picture.
    bool frame() { return drawnFrame(1.0f / static_cast<float>(GetParam())); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }
    void tap(engine::Vec2 at) { tapAt(at, 1.0f / static_cast<float>(GetParam())); }
    // Up to the first frame of the level's start (the title's Start tapped).
    void startLevel() {
        frames(GetParam() / 6);
        tap(kStart);
        for (int i = 0; i < 10 * GetParam() && !scene().startupFlag; ++i) {
            frame();
        }
        ASSERT_TRUE(scene().startupFlag) << "the level did not start";
    }
    bool boardMoves() const {
        GameScene& s = scene();
        for (int r = 0; r < s.rows; ++r) {
            for (int c = 0; c < s.columns; ++c) {
                const GameItem* item = s.place(r, c).item;
                if (item != nullptr && item->state != GameItem::Idle) {
                    return true;
                }
            }
        }
        return false;
    }
    // Frames while `moving` holds, which must be at least `least` steps of the rules; how many
    // of them repeated the picture before.
    template <class Moving>
    int repeatedWhile(Moving moving, const char* what, int leastSteps) {
        int watched = 0;
        int repeated = 0;
        while (moving() && watched < 10 * GetParam()) {
            ++watched;
            repeated += frame() ? 0 : 1;
        }
        std::printf("%s at %d Hz: %d of %d frames repeated the one before\n", what, GetParam(),
                    repeated, watched);
        EXPECT_GE(watched, leastSteps * GetParam() / 40) << what << " too briefly to watch";
        return repeated;
    }
};

TEST_P(MovingBoard, NoFrameRepeatsTheOneBeforeWhileTheBoardSlidesIn) {
    startLevel();
    // The level's first repaint shows the board's first fruits where they are; from the step
    // after it they slide into place.
    const uint64_t firstStep = platform_->engine().stepBlend().step;
    while (scene().startupFlag && platform_->engine().stepBlend().step < firstStep + 2) {
        frame();
    }
    EXPECT_EQ(repeatedWhile([this] { return scene().startupFlag != 0; }, "the level start", 10), 0);
}

TEST_P(MovingBoard, NoFrameRepeatsTheOneBeforeWhileFruitsFall) {
    startLevel();
    while (scene().startupFlag) {
        frame();
    }
    for (int i = 0; i < kTutorialHints; ++i) {
        tap(kHintTap);
    }
    layRunOfThree(scene());
    frames(GetParam());
    dragAlongRow(scene(), 3, 2, 4, [this] { frames(2); });
    QGraphicsSceneMouseEvent release(QPoint(1, 1));
    scene().mouseReleaseEvent(&release);
    // Up to the cycle that takes the chain away.
    for (int i = 0; i < GetParam() && !boardMoves(); ++i) {
        frame();
    }
    ASSERT_TRUE(boardMoves()) << "the chain was not taken";
    EXPECT_EQ(repeatedWhile([this] { return boardMoves(); }, "falling fruits", 3), 0);
}

INSTANTIATE_TEST_SUITE_P(DisplayRates, MovingBoard, testing::Values(60, 120),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Hz";
                         });

}  // namespace
