// Motion without judder: the rules step every 25 ms, the display shows 60 or 120 frames a second,
// and a frame drawn between two steps shows what moves on its way, as the desktop program draws
// it. While the level's board falls into place no displayed frame repeats the one before.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/headless_gl/offscreen_gl.h"
#include "engine/render/renderer.h"
#include "game/app/game_widget.h"
#include "game/host/app_delegate.h"
#include "game/host/game_host.h"
#include "game/scene/game_scene.h"
#include "tests/support/pictures.h"

namespace {

// Design pixels of the title's Start.
const engine::Vec2 kStart{513, 294};

class MovingBoard : public testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        engine::HeadlessOptions options;
        options.assetRoots = {testing_support::builtAssetDir()};
        platform_ = std::make_unique<engine::HeadlessPlatform>(options);
        std::string why;
        context_ = engine::OffscreenGl::create(1024, 768, &why);
        if (context_ == nullptr) {
            GTEST_SKIP() << "no offscreen GL: " << why;
        }
        renderer_ =
            engine::Renderer::create(engine::OffscreenGl::loader(), engine::GlDialect::Gles2);
        ASSERT_NE(renderer_, nullptr);
        platform_->launch(std::make_unique<AppDelegate>());
    }
    void TearDown() override {
        if (platform_ != nullptr) {
            platform_->shutdown();
        }
    }

    // Runs one frame at the display rate and draws it with the engine's step blend; whether it
    // drew a new picture.
    bool frame() {
        engine::Engine& eng = platform_->engine();
        platform_->step(1.0f / static_cast<float>(GetParam()));
        return renderer_->drawFrame(*eng.runningScene(), *eng.view(), context_->width(),
                                    context_->height(), eng.stepBlend());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }
    GameScene& scene() const { return *w->gameScene(); }

    std::unique_ptr<engine::HeadlessPlatform> platform_;
    std::unique_ptr<engine::OffscreenGl> context_;
    std::unique_ptr<engine::Renderer> renderer_;
};

TEST_P(MovingBoard, NoFrameRepeatsTheOneBeforeWhileTheBoardFalls) {
    const int rate = GetParam();
    frames(rate / 6);
    platform_->touch(engine::TouchPhase::Began, kStart);
    frames(3);
    platform_->touch(engine::TouchPhase::Ended, kStart);
    // Up to the level's start, when the board begins to fall.
    for (int i = 0; i < 10 * rate && !scene().startupFlag; ++i) {
        frame();
    }
    ASSERT_TRUE(scene().startupFlag) << "the level did not start";
    // The level's first repaint shows the board's first fruits where they are; from the step
    // after it they slide into place.
    const uint64_t firstStep = platform_->engine().stepBlend().step;
    while (scene().startupFlag && platform_->engine().stepBlend().step < firstStep + 2) {
        frame();
    }
    int watched = 0;
    int repeated = 0;
    while (scene().startupFlag && watched < 10 * rate) {
        ++watched;
        repeated += frame() ? 0 : 1;
    }
    std::printf("%d Hz: %d of %d frames repeated the one before\n", rate, repeated, watched);
    ASSERT_GT(watched, rate / 4) << "the board fell too briefly to watch";
    EXPECT_EQ(repeated, 0);
}

INSTANTIATE_TEST_SUITE_P(DisplayRates, MovingBoard, testing::Values(60, 120),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Hz";
                         });

}  // namespace
