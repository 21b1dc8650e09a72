// Touch and back-key translation: engine touches to SDL_Event records (y flipped against the
// design height, truncated), records to pointer events, and the drop of everything while no game
// widget exists.
#include <gtest/gtest.h>

#include "game/app/game_widget.h"
#include "game/host/game_host.h"
#include "game/host/input_bridge.h"
#include "game/media/surface.h"

namespace {

// Touches pass through two stages here: makeTouchEvent turns an engine touch into an SDL_Event,
// and translateTouchEvent turns such a record into a QMouseEvent. Each stage is checked alone from
// a table of cases, then whole records go to handleTouchEvent and handleKeyEvent while the global
// w is null.
class InputBridgeTest : public ::testing::Test {
  protected:
    // The y flip subtracts from the design height, so the expected values below hold only for 768.
    void SetUp() override { setDesignSize(1024, 768); }
};

struct TouchCase {
    uint8_t type;
    int id;
    engine::Vec2 location;
    uint8_t touchId;
    uint16_t x;
    uint16_t y;
};

TEST_F(InputBridgeTest, TouchBecomesDesignPixelsFromTheTopLeft) {
    // In the first row 768 - 700.2 = 67.8 is cut to 67, not rounded. The second id, 0x1234, keeps
    // only its low byte, 0x34. In the last row y becomes 768 + 70000 = 70768, which is held to
    // 65535.
    const TouchCase cases[] = {
        {SDL_MOUSEBUTTONDOWN, 0, {100.7f, 700.2f}, 0, 100, 67},
        {SDL_MOUSEMOTION, 0x1234, {0.0f, 768.0f}, 0x34, 0, 0},
        {SDL_MOUSEBUTTONUP, 255, {1023.9f, 0.5f}, 255, 1023, 767},
        // Outside the design area there is no unsigned value: held to the edge.
        {SDL_MOUSEMOTION, 1, {-3.0f, 800.0f}, 1, 0, 0},
        {SDL_MOUSEMOTION, 1, {70000.0f, -70000.0f}, 1, 65535, 65535},
    };
    for (const TouchCase& c : cases) {
        const SDL_Event event = makeTouchEvent(c.type, engine::Touch{c.id, c.location});
        SCOPED_TRACE(testing::Message() << c.location.x << ", " << c.location.y);
        EXPECT_EQ(event.type, c.type);
        EXPECT_EQ(event.touchId, c.touchId);
        EXPECT_EQ(event.x, c.x);
        EXPECT_EQ(event.y, c.y);
    }
}

TEST_F(InputBridgeTest, TouchRecordsBecomePointerEventsAndOthersAreRefused) {
    struct Case {
        uint8_t type;
        int result;
        int mouseType;
    };
    const Case cases[] = {
        {SDL_MOUSEBUTTONDOWN, 1, QMouseEvent::Press},
        {SDL_MOUSEBUTTONUP, 1, QMouseEvent::Release},
        {SDL_MOUSEMOTION, 1, QMouseEvent::Move},
        {SDL_KEYDOWN, 0, -1},
        {0, 0, -1},
    };
    for (const Case& c : cases) {
        SDL_Event event;
        event.type = c.type;
        event.x = 321;
        event.y = 654;
        // Starts at -1 in each field, so a refused record can be seen to leave the output
        // untouched.
        QMouseEvent mouse{-1, -1, -1};
        EXPECT_EQ(translateTouchEvent(event, mouse), c.result) << int{c.type};
        EXPECT_EQ(mouse.type, c.mouseType);
        EXPECT_EQ(mouse.x, c.result ? 321 : -1);
        EXPECT_EQ(mouse.y, c.result ? 654 : -1);
    }
}

TEST_F(InputBridgeTest, BackKeyRecordIsTypeThreeKeyEight) {
    const SDL_Event event = makeBackKeyEvent();
    EXPECT_EQ(event.type, 3);
    EXPECT_EQ(event.key, 8);
}

TEST_F(InputBridgeTest, WithoutGameWidgetEventsAreDroppedAndTheMenuIsNotShowing) {
    // The premise of the test: a widget left in w would receive the events instead of having them
    // dropped.
    ASSERT_EQ(w, nullptr);
    SDL_Event touch = makeTouchEvent(SDL_MOUSEBUTTONDOWN, engine::Touch{0, {10.0f, 10.0f}});
    handleTouchEvent(touch);
    SDL_Event key = makeBackKeyEvent();
    handleKeyEvent(key);
    EXPECT_FALSE(isShowingMenu());
}

}  // namespace
