// The application object on a headless engine: the launch settings, the published black layer,
// background and foreground, the view it makes when the platform has none, and the game's exit
// when the application object goes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/recording_audio_player.h"
#include "game/core/qtimer.h"
#include "game/display/scaler.h"
#include "game/host/app_delegate.h"
#include "game/host/main_layer.h"
#include "game/media/events.h"
#include "game/media/surface.h"
#include "tests/support/headless_engine.h"

namespace {

// Each fixture test starts with a game already running, because SetUp launches a new AppDelegate
// through the headless platform. The tests then drive that platform (step, background, foreground,
// shutdown) and read the outcome from the engine and from process-wide state such as scaler,
// eventList, MainLayer::getInstance() and QTimer::sm_timerList. That state is shared, so the
// shutdown tests check that it is emptied. The last two tests do without the fixture: one only
// asks a temporary delegate for its context attributes, the other calls launched() on an engine
// built with empty services.
class AppDelegateTest : public ::testing::Test {
  protected:
    void SetUp() override { headless.platform().launch(std::make_unique<AppDelegate>()); }

    // EXPECT_FALSE records a failure but does not return, so the empty list is handled again
    // before back() is called. The PlayEffect fallback matches neither PauseMusic nor ResumeMusic,
    // so the caller's comparison fails too.
    engine::RecordingAudioPlayer::Request::Kind lastAudioRequest() {
        const auto& requests = headless.platform().recordedAudio()->requests();
        EXPECT_FALSE(requests.empty());
        return requests.empty() ? engine::RecordingAudioPlayer::Request::Kind::PlayEffect
                                : requests.back().kind;
    }

    testing_support::HeadlessEngine headless;
};

TEST_F(AppDelegateTest, LaunchConfiguresViewAssetsAndFrames) {
    engine::Engine& eng = headless.engine();
    ASSERT_NE(eng.view(), nullptr);
    EXPECT_EQ(eng.view()->designSize().width, 1024.0f);
    EXPECT_EQ(eng.view()->designSize().height, 768.0f);
    EXPECT_EQ(eng.view()->policy(), engine::ResolutionPolicy::ShowAll);
    EXPECT_DOUBLE_EQ(eng.frameInterval(), 1.0 / 60.0);
    EXPECT_EQ(eng.assets().searchPaths(), (std::vector<std::string>{"images", "music", "sounds"}));
    EXPECT_EQ(designWith, 1024);
    EXPECT_EQ(getDesignHeight(), 768);
}

TEST_F(AppDelegateTest, LaunchRunsASceneWithThePublishedBlackLayer) {
    engine::Scene* scene = headless.engine().runningScene();
    ASSERT_NE(scene, nullptr);
    // The size is asserted first because front() on an empty child list would be undefined.
    ASSERT_EQ(scene->children().size(), 1u);
    MainLayer* layer = MainLayer::getInstance();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(scene->children().front().get(), layer);
    EXPECT_EQ(layer->colour().r, 0);
    EXPECT_EQ(layer->colour().g, 0);
    EXPECT_EQ(layer->colour().b, 0);
    EXPECT_EQ(layer->colour().a, 255);
    EXPECT_TRUE(headless.engine().scheduler().isScheduled(layer));
}

TEST_F(AppDelegateTest, LaunchStartsTheGameAndTheApplicationsEndStopsIt) {
    EXPECT_TRUE(eventList.has_value());
    EXPECT_NE(scaler, nullptr);
    headless.platform().shutdown();
    EXPECT_FALSE(eventList.has_value());
    EXPECT_EQ(scaler, nullptr);
}

// An activity made again in the same process launches the game a second time: the first game's
// scene and its timers must be gone, not run beside the new ones.
TEST_F(AppDelegateTest, ASecondLaunchInTheSameProcessRunsOnlyItsOwnTimers) {
    // The count is taken from the first launch instead of being written in, so adding a game timer
    // does not break the test. It must be above zero, or the final comparison could hold with no
    // timers at all.
    const size_t timers = QTimer::sm_timerList.size();
    ASSERT_GT(timers, 0u);
    headless.platform().shutdown();
    EXPECT_TRUE(QTimer::sm_timerList.empty());
    headless.platform().launch(std::make_unique<AppDelegate>());
    EXPECT_EQ(QTimer::sm_timerList.size(), timers);
}

TEST_F(AppDelegateTest, BackgroundFreezesTimersAndPausesMusicUntilForeground) {
    // Starts itself on construction, so its elapsed time shows how many milliseconds the frames
    // delivered.
    struct ProbeTimer : QTimer {
        ProbeTimer() { start(); }
    } timer;
    engine::HeadlessPlatform& platform = headless.platform();
    platform.step();
    EXPECT_EQ(timer.elapsed, 16);

    platform.enterBackground();
    EXPECT_FALSE(headless.engine().isAnimating());
    EXPECT_EQ(lastAudioRequest(), engine::RecordingAudioPlayer::Request::Kind::PauseMusic);
    platform.step();
    platform.step();
    // Still 16: the two steps taken in the background added nothing.
    EXPECT_EQ(timer.elapsed, 16);

    platform.enterForeground();
    EXPECT_TRUE(headless.engine().isAnimating());
    EXPECT_EQ(lastAudioRequest(), engine::RecordingAudioPlayer::Request::Kind::ResumeMusic);
    platform.step();
    // 16 from before plus 16 from this step; the background steps are not made up afterwards.
    EXPECT_EQ(timer.elapsed, 32);
}

TEST(AppDelegateContextTest, AsksForEightBitChannelsDepthAndStencil) {
    const engine::ContextAttributes a = AppDelegate().contextAttributes();
    EXPECT_EQ(a.red, 8);
    EXPECT_EQ(a.green, 8);
    EXPECT_EQ(a.blue, 8);
    EXPECT_EQ(a.alpha, 8);
    EXPECT_EQ(a.depth, 24);
    EXPECT_EQ(a.stencil, 8);
}

TEST(AppDelegateViewTest, MakesAViewTitledHelloWhenThePlatformHasNone) {
    engine::Engine eng{engine::EngineServices{}};
    ASSERT_EQ(eng.view(), nullptr);
    {
        // The inner scope ends the delegate while the engine it was launched on still exists.
        AppDelegate app;
        app.launched();
        ASSERT_NE(eng.view(), nullptr);
        EXPECT_EQ(eng.view()->title(), "Hello");
        EXPECT_EQ(eng.view()->designSize().width, 1024.0f);
    }
    eng.runScene(nullptr);
}

}  // namespace
