// The main layer on a headless engine: frames pumped into the timer core as whole milliseconds,
// touches claimed through its listener, the back key and the natives' actions with no game widget,
// and a clean exit from the engine when the layer goes.
#include <gtest/gtest.h>

#include "game/core/qtimer.h"
#include "tests/game/support/layer_fixture.h"

namespace {

// A running timer that never fires, so its elapsed time shows the milliseconds it was given.
struct ProbeTimer : QTimer {
    ProbeTimer() { start(); }
};

using MainLayerTest = LayerFixture;

TEST_F(MainLayerTest, FrameSecondsBecomeWholeMilliseconds) {
    struct Case {
        float seconds;
        int ms;
    };
    const Case cases[] = {{0.0166f, 16}, {0.0009f, 0}, {0.016f, 16}, {0.0999f, 99}, {2.5f, 2500}};
    for (const Case& c : cases) {
        ProbeTimer timer;
        layer->updateGame(c.seconds);
        EXPECT_EQ(timer.elapsed, c.ms) << c.seconds;
    }
}

TEST_F(MainLayerTest, EngineFramesAdvanceTheTimers) {
    ProbeTimer timer;
    for (int i = 0; i < 3; ++i) {
        headless.platform().step(1.0f / 60.0f);
    }
    EXPECT_EQ(timer.elapsed, 48);
}

TEST_F(MainLayerTest, LayerIsOpaqueBlackOverTheDesignArea) {
    EXPECT_EQ(layer->colour().r, 0);
    EXPECT_EQ(layer->colour().g, 0);
    EXPECT_EQ(layer->colour().b, 0);
    EXPECT_EQ(layer->colour().a, 255);
    EXPECT_EQ(layer->contentSize().width, 1024.0f);
    EXPECT_EQ(layer->contentSize().height, 768.0f);
}

TEST_F(MainLayerTest, TouchesAreClaimedWithoutGameWidget) {
    engine::InputDispatcher& input = headless.engine().input();
    headless.platform().touch(engine::TouchPhase::Began, {100.0f, 100.0f});
    EXPECT_TRUE(input.touchActive());
    headless.platform().touch(engine::TouchPhase::Moved, {120.0f, 110.0f});
    headless.platform().touch(engine::TouchPhase::Ended, {120.0f, 110.0f});
    EXPECT_FALSE(input.touchActive());
}

TEST_F(MainLayerTest, BackKeyWithoutGameWidgetNeitherQuitsNorFails) {
    for (engine::KeyCode code : {engine::KeyCode::Back, engine::KeyCode::Enter}) {
        headless.platform().key(code);
    }
    EXPECT_FALSE(headless.engine().endRequested());
    EXPECT_TRUE(headless.platform().step());
}

TEST_F(MainLayerTest, NativeActionsWithoutGameWidget) {
    EXPECT_FALSE(MainLayer::isMenuShowed());
    MainLayer::backToMenuView();
    EXPECT_FALSE(headless.engine().endRequested());
    MainLayer::quitGame();
    EXPECT_TRUE(headless.engine().endRequested());
    EXPECT_FALSE(headless.platform().step());
}

TEST_F(MainLayerTest, DestroyedLayerLeavesNoCallbacksBehind) {
    ProbeTimer timer;
    headless.engine().runScene(nullptr);
    EXPECT_EQ(MainLayer::getInstance(), nullptr);
    EXPECT_FALSE(headless.engine().scheduler().isScheduled(layer));
    layer = nullptr;
    headless.platform().step();
    headless.platform().touch(engine::TouchPhase::Began, {10.0f, 10.0f});
    headless.platform().key(engine::KeyCode::Back);
    EXPECT_EQ(timer.elapsed, 0);
    EXPECT_FALSE(headless.engine().input().touchActive());
}

TEST(MainLayerWithoutEngineTest, QuitGameLogsAndDoesNothing) {
    ASSERT_FALSE(engine::Engine::exists());
    MainLayer::quitGame();
    EXPECT_FALSE(MainLayer::isMenuShowed());
}

}  // namespace
