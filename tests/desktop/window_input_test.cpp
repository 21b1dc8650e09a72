// The desktop window's input translation: the left mouse button as the one touch, cursor positions
// scaled to framebuffer pixels and mapped through the view, and the keys that make the back key.
#include "engine/platform/glfw/window_input.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/headless_engine.h"

namespace {

using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;

// Feeds GLFW button, cursor and key events to the window input and checks what comes out at
// listeners on a headless engine. The fixture's listeners append each touch and key event to
// vectors, which the tests compare with the expected sequence and design positions. A position
// passes through two mappings, window units to framebuffer pixels and then pixels to design space,
// so both sets of sizes must be in place before the cursor moves. Key translation is also checked
// directly, without the listeners.
struct Seen {
    TouchPhase phase;
    Vec2 location;
};

class WindowInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::TouchListener touches;
        touches.began = [this](const engine::Touch& t) {
            seen.push_back({TouchPhase::Began, t.location});
            return true;
        };
        touches.moved = [this](const engine::Touch& t) {
            seen.push_back({TouchPhase::Moved, t.location});
        };
        touches.ended = [this](const engine::Touch& t) {
            seen.push_back({TouchPhase::Ended, t.location});
        };
        game.engine().input().addTouchListener(touches);
        engine::KeyListener keys;
        keys.pressed = [this](KeyCode code) { pressed.push_back(code); };
        keys.released = [this](KeyCode code) { released.push_back(code); };
        game.engine().input().addKeyListener(keys);
        // With equal window, framebuffer and design sizes only the y axis changes: window y 10
        // becomes 768 - 10 = 758.
        resize({1024, 768}, {1024, 768});
    }

    // The view and the input hold sizes of their own, so both are updated together; changing one
    // alone would map the cursor with mismatched scales.
    void resize(engine::Size window, engine::Size framebuffer) {
        game.engine().view()->setFrameSize(framebuffer);
        game.engine().view()->setDesignResolution({1024, 768}, engine::ResolutionPolicy::FillCrop);
        input.setSizes(window, framebuffer);
    }

    testing_support::HeadlessEngine game;
    // Built from the engine of game, so it must stay declared after it.
    engine::WindowInput input{game.engine()};
    std::vector<Seen> seen;
    std::vector<KeyCode> pressed;
    std::vector<KeyCode> released;
};

TEST_F(WindowInputTest, LeftButtonDragIsOneTouchFromPressToRelease) {
    input.cursorMoved(10, 10);  // hovering is no touch
    input.mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    input.mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);  // no second began while held
    input.cursorMoved(100, 68);
    input.mouseButton(GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS);
    input.mouseButton(GLFW_MOUSE_BUTTON_RIGHT, GLFW_RELEASE);  // other buttons do nothing
    // A button event carries no position: the touch ends where the cursor last was, at window y
    // 68, which is design y 700.
    input.mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    input.cursorMoved(200, 200);
    input.mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
    EXPECT_EQ(seen[2].phase, TouchPhase::Ended);
    // Window pixels have their origin top left, the design space bottom left.
    EXPECT_FLOAT_EQ(seen[0].location.x, 10);
    EXPECT_FLOAT_EQ(seen[0].location.y, 758);
    EXPECT_FLOAT_EQ(seen[1].location.x, 100);
    EXPECT_FLOAT_EQ(seen[1].location.y, 700);
    EXPECT_FLOAT_EQ(seen[2].location.x, 100);
    EXPECT_FLOAT_EQ(seen[2].location.y, 700);
    EXPECT_FALSE(input.touching());
}

TEST_F(WindowInputTest, CursorIsScaledToPixelsAndCroppedByTheView) {
    struct Case {
        engine::Size window, framebuffer;
        Vec2 cursor, design;
    };
    // The view takes the larger of the two scales. For 1600 x 768 that is 1600 / 1024 = 1.5625,
    // which leaves 768 / 1.5625 = 491.52 design units visible in height; 138.24 are cut at each
    // end, so the top edge is 768 - 138.24 = 629.76. For 768 x 1024 it is 1024 / 768, 576 units of
    // width remain and the left edge is (1024 - 576) / 2 = 224.
    const Case cases[] = {
        // A high-density screen: two pixels per window unit.
        {{1024, 768}, {2048, 1536}, {512, 384}, {512, 384}},
        {{1024, 768}, {2048, 1536}, {0, 0}, {0, 768}},
        // A wide window: the design is scaled by 1.5625 to cover it and cropped top and bottom.
        {{1600, 768}, {1600, 768}, {800, 384}, {512, 384}},
        {{1600, 768}, {1600, 768}, {0, 0}, {0, 629.76f}},
        // A tall window: cropped left and right.
        {{768, 1024}, {768, 1024}, {0, 512}, {224, 384}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "window " << c.window.width << "x" << c.window.height
                                          << ", cursor " << c.cursor.x << "," << c.cursor.y);
        resize(c.window, c.framebuffer);
        // All cases share one fixture; without this, seen[0] would still be the first case's
        // touch.
        seen.clear();
        input.cursorMoved(c.cursor.x, c.cursor.y);
        input.mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
        // Ends the touch, since a press while one is held begins no new one and the next case
        // would record no Began.
        input.mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
        ASSERT_FALSE(seen.empty());
        EXPECT_NEAR(seen[0].location.x, c.design.x, 0.01);
        EXPECT_NEAR(seen[0].location.y, c.design.y, 0.01);
    }
}

TEST_F(WindowInputTest, KeysMapToTheEngineCodes) {
    struct Case {
        int glfwKey;
        KeyCode code;
    };
    const Case cases[] = {
        {GLFW_KEY_ESCAPE, KeyCode::Back},  {GLFW_KEY_BACKSPACE, KeyCode::Back},
        {GLFW_KEY_ENTER, KeyCode::Enter},  {GLFW_KEY_KP_ENTER, KeyCode::Enter},
        {GLFW_KEY_SPACE, KeyCode::Space},  {GLFW_KEY_A, KeyCode::Other},
        {GLFW_KEY_DELETE, KeyCode::Other}, {GLFW_KEY_F11, KeyCode::Other},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::keyFromGlfw(c.glfwKey), c.code) << "GLFW key " << c.glfwKey;
    }
}

// Whole vectors are compared, so an extra event from a repeat fails the test just as a wrong code
// does.
TEST_F(WindowInputTest, HeldKeyGivesOnePressAndOneRelease) {
    input.key(GLFW_KEY_ESCAPE, GLFW_PRESS);
    input.key(GLFW_KEY_ESCAPE, GLFW_REPEAT);
    input.key(GLFW_KEY_ESCAPE, GLFW_REPEAT);
    input.key(GLFW_KEY_ESCAPE, GLFW_RELEASE);
    EXPECT_EQ(pressed, std::vector<KeyCode>{KeyCode::Back});
    EXPECT_EQ(released, std::vector<KeyCode>{KeyCode::Back});
}

}  // namespace
