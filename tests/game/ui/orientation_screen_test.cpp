// The turn-your-device notice: it follows the window's shape, holds the game still while upright,
// ends a touch held across the turn exactly once, and keeps the rest of that touch from the game.
#include "game/ui/orientation_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/draw_list.h"
#include "engine/core/text_label.h"
#include "tests/support/headless_engine.h"

namespace {

constexpr engine::Size kWide{844, 390};
constexpr engine::Size kUpright{390, 844};

class OrientationScreenTest : public ::testing::Test {
  protected:
    OrientationScreenTest() {
        view().setDesignResolution({1024, 768}, engine::ResolutionPolicy::ShowAll);
        view().setFrameSize(kWide);
    }

    engine::View& view() { return *headless.engine().view(); }

    // Offers the event to the screen; returns whether it reached the game.
    bool offer(int type, int x, int y) {
        QMouseEvent event;
        event.type = type;
        event.x = x;
        event.y = y;
        return !screen.takes(event);
    }

    testing_support::HeadlessEngine headless;
    std::vector<QMouseEvent> released;
    OrientationScreen screen{[this](const QMouseEvent& e) { released.push_back(e); }};
};

TEST_F(OrientationScreenTest, UprightHoldsTheGameAndCoversTheWholeWindowUntilWideAgain) {
    EXPECT_FALSE(screen.holdsGame(0.016f));
    EXPECT_EQ(view().windowLayer(), nullptr);

    view().setFrameSize(kUpright);
    EXPECT_TRUE(screen.holdsGame(0.016f));
    ASSERT_NE(view().windowLayer(), nullptr);
    std::vector<engine::DrawCommand> commands;
    engine::buildDrawList(*view().windowLayer(), commands);
    // The cover spans the window's whole visible area, margins included, and the caption shows.
    const engine::Rect cover = engine::boundsOf(commands.front());
    EXPECT_NEAR(cover.x, view().visibleOrigin().x, 0.01);
    EXPECT_NEAR(cover.y, view().visibleOrigin().y, 0.01);
    EXPECT_NEAR(cover.height, view().visibleSize().height, 0.01);
    bool captioned = false;
    for (const auto& cmd : commands) {
        captioned |= cmd.kind == engine::DrawCommand::Kind::Text &&
                     cmd.label->string() == "Turn your device sideways";
    }
    EXPECT_TRUE(captioned);
    EXPECT_FALSE(offer(QMouseEvent::Press, 500, 400));
    EXPECT_FALSE(offer(QMouseEvent::Release, 500, 400));

    view().setFrameSize(kWide);
    EXPECT_FALSE(screen.holdsGame(0.016f));
    EXPECT_EQ(view().windowLayer(), nullptr);
    EXPECT_TRUE(offer(QMouseEvent::Press, 500, 400));
    EXPECT_TRUE(released.empty());
}

TEST_F(OrientationScreenTest, ATouchHeldAcrossTheTurnEndsWhereItWasAndItsRestIsSwallowed) {
    screen.holdsGame(0.016f);
    ASSERT_TRUE(offer(QMouseEvent::Press, 120, 80));
    ASSERT_TRUE(offer(QMouseEvent::Move, 176, 80));

    view().setFrameSize(kUpright);
    screen.holdsGame(0.016f);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].type, QMouseEvent::Release);
    EXPECT_EQ(released[0].x, 176);
    EXPECT_EQ(released[0].y, 80);

    // Turned back with the finger still down: its moves and release stay away from the game, and
    // the next touch is the game's again.
    view().setFrameSize(kWide);
    screen.holdsGame(0.016f);
    EXPECT_FALSE(offer(QMouseEvent::Move, 232, 80));
    EXPECT_FALSE(offer(QMouseEvent::Release, 232, 80));
    EXPECT_TRUE(offer(QMouseEvent::Press, 300, 300));
    EXPECT_EQ(released.size(), 1u);
}

TEST_F(OrientationScreenTest, ATouchBegunUprightNeverReachesTheGame) {
    view().setFrameSize(kUpright);
    screen.holdsGame(0.016f);
    EXPECT_FALSE(offer(QMouseEvent::Press, 100, 100));
    view().setFrameSize(kWide);
    screen.holdsGame(0.016f);
    EXPECT_FALSE(offer(QMouseEvent::Move, 150, 100));
    EXPECT_FALSE(offer(QMouseEvent::Release, 150, 100));
    EXPECT_TRUE(released.empty());
}

TEST(OrientationScreen, GoingAwayTakesTheNoticeOffTheView) {
    testing_support::HeadlessEngine headless;
    engine::View& view = *headless.engine().view();
    view.setFrameSize(kUpright);
    {
        OrientationScreen screen([](const QMouseEvent&) {});
        ASSERT_TRUE(screen.holdsGame(0.016f));
        EXPECT_NE(view.windowLayer(), nullptr);
    }
    EXPECT_EQ(view.windowLayer(), nullptr);
}

}  // namespace
