// Screens where nothing moves draw nothing: the real game over the headless engine with the built
// assets, drawn by the GL renderer on an offscreen context after every frame as the desktop
// program draws (blending between the rules' steps), on the title screen, in a level whose
// possible-move highlight has come up, and in a game paused while that highlight was still fading
// in (the pause menu repaints the board under its veil 20 times a second).
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/headless_gl/offscreen_gl.h"
#include "engine/render/renderer.h"
#include "game/app/game_widget.h"
#include "game/host/app_delegate.h"
#include "game/host/game_host.h"
#include "game/profile/game_profile.h"
#include "game/scene/game_scene.h"
#include "game/ui/hint_control.h"
#include "tests/support/pictures.h"

namespace {

// Design pixels of the title's Start and the game's pause button.
const engine::Vec2 kStart{513, 294};
const engine::Vec2 kPause{939, 622};
constexpr int kFramesPerSecond = 60;
// The move check comes 10 s after the level starts; this is well past it.
constexpr int kMoveCheckFrames = 15 * kFramesPerSecond;
// What is allowed to finish moving after a change of screen (a veil fading in, sparks dying).
constexpr int kSettleFrames = 3 * kFramesPerSecond;
constexpr int kWatchedSeconds = 5;

class SteadyScreen : public testing::Test {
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

    // Runs and draws n frames; how many of them drew a new picture.
    int frames(int n) {
        int drawn = 0;
        engine::Engine& eng = platform_->engine();
        for (int i = 0; i < n; ++i) {
            platform_->step();
            if (eng.runningScene() != nullptr && eng.view() != nullptr &&
                renderer_->drawFrame(*eng.runningScene(), *eng.view(), context_->width(),
                                     context_->height(), eng.stepBlend())) {
                ++drawn;
            }
        }
        return drawn;
    }
    void tap(engine::Vec2 at) {
        platform_->touch(engine::TouchPhase::Began, at);
        frames(3);
        platform_->touch(engine::TouchPhase::Ended, at);
        frames(3);
    }
    GameScene& scene() const { return *w->gameScene(); }

    // Start as a player who knows the lessons (the first level's hand moves until a chain is
    // made), and the frames up to the first cycle that shows the possible-move highlight.
    void startLevelUntilHighlight() {
        frames(10);
        hintControl->skipAll();
        tap(kStart);
        frames(kSettleFrames);
        for (int i = 0; i < kMoveCheckFrames && !scene().moveVisible; ++i) {
            frames(1);
        }
        ASSERT_TRUE(scene().moveVisible) << "the move check found no chain";
    }

    std::unique_ptr<engine::HeadlessPlatform> platform_;
    std::unique_ptr<engine::OffscreenGl> context_;
    std::unique_ptr<engine::Renderer> renderer_;
};

TEST_F(SteadyScreen, IdleTitleDrawsNothing) {
    frames(kSettleFrames);
    EXPECT_EQ(frames(kWatchedSeconds * kFramesPerSecond), 0);
}

TEST_F(SteadyScreen, IdleLevelWithItsMoveHighlightDrawsAtMostTheClock) {
    startLevelUntilHighlight();
    frames(kSettleFrames);
    // The level clock may show a new second; everything else holds still.
    EXPECT_LE(frames(kWatchedSeconds * kFramesPerSecond), kWatchedSeconds);
}

TEST_F(SteadyScreen, PausedFirstLevelDrawsNothingWhileItsHandWaits) {
    frames(10);
    tap(kStart);
    frames(kSettleFrames);
    ASSERT_TRUE(hintControl->guide.active()) << "the first level shows no hand";
    tap(kPause);
    ASSERT_TRUE(gameProfile->paused);
    frames(kSettleFrames);
    EXPECT_EQ(frames(kWatchedSeconds * kFramesPerSecond), 0);
}

TEST_F(SteadyScreen, PausedGameDrawsNothingEvenWithTheHighlightHalfFadedIn) {
    startLevelUntilHighlight();
    frames(20);
    const double opacity = scene().moveOpacity;
    ASSERT_GT(opacity, 0.0);
    tap(kPause);
    ASSERT_TRUE(gameProfile->paused);
    frames(kSettleFrames);
    EXPECT_EQ(frames(kWatchedSeconds * kFramesPerSecond), 0);
    EXPECT_TRUE(scene().moveVisible);
}

}  // namespace
