// Screens where nothing moves draw nothing: the real game over the headless engine with the built
// assets, drawn by the GL renderer on an offscreen context after every frame as the desktop
// program draws (blending between the rules' steps), on the title screen, in a level whose
// possible-move highlight has come up, and in a game paused while that highlight was still fading
// in (the pause menu repaints the board under its veil 20 times a second).
#include <gtest/gtest.h>

#include <memory>

#include "game/profile/game_profile.h"
#include "game/scene/game_scene.h"
#include "game/ui/hint_control.h"
#include "tests/e2e/drawn_game.h"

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

class SteadyScreen : public testing::Test, protected DrawnGame {
  protected:
    void SetUp() override { launch(); }
    void TearDown() override { shutdown(); }

    // Runs and draws n frames at 60 Hz; how many of them drew a new picture.
    int frames(int n) {
        int drawn = 0;
        for (int i = 0; i < n; ++i) {
            drawn += drawnFrame(1.0f / kFramesPerSecond) ? 1 : 0;
        }
        return drawn;
    }
    void tap(engine::Vec2 at) { tapAt(at, 1.0f / kFramesPerSecond); }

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
