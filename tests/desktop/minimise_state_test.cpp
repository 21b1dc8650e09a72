// Minimising and restoring the desktop window: background and foreground once each, a held touch
// ended, and no long frame for the time away.
#include "engine/platform/glfw/minimise_state.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/headless_engine.h"

namespace {

class RecordingApp : public engine::Application {
  public:
    void launched() override {}
    void enteredBackground() override { calls += "B"; }
    void enteredForeground() override { calls += "F"; }
    std::string calls;
};

TEST(MinimiseStateTest, BackgroundAndForegroundOnceEachWithoutTheTimeAway) {
    testing_support::HeadlessEngine game;
    engine::WindowInput input(game.engine());
    engine::FrameClock clock(10.0);
    RecordingApp app;
    engine::MinimiseState state(&app, input, clock);

    state.changed(false, 10.0);  // already shown: nothing
    state.changed(true, 11.0);
    state.changed(true, 12.0);
    EXPECT_TRUE(state.minimised());
    state.changed(false, 500.0);
    state.changed(false, 501.0);
    EXPECT_FALSE(state.minimised());
    EXPECT_EQ(app.calls, "BF");
    EXPECT_FLOAT_EQ(clock.tick(500.016), 0.016f);
}

TEST(MinimiseStateTest, MinimisingEndsAHeldTouch) {
    testing_support::HeadlessEngine game;
    std::string phases;
    engine::TouchListener listener;
    listener.began = [&](const engine::Touch&) {
        phases += "b";
        return true;
    };
    listener.ended = [&](const engine::Touch&) { phases += "e"; };
    game.engine().input().addTouchListener(listener);
    engine::WindowInput input(game.engine());
    engine::FrameClock clock(0.0);
    engine::MinimiseState state(nullptr, input, clock);

    input.mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    state.changed(true, 1.0);
    EXPECT_FALSE(input.touching());
    EXPECT_FALSE(game.engine().input().touchActive());
    // The release that arrives after the window comes back ends nothing more.
    state.changed(false, 2.0);
    input.mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    EXPECT_EQ(phases, "be");
}

}  // namespace
