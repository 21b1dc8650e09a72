// Board items: the fall and fade-in animations and the live count per kind.
#include <gtest/gtest.h>

#include "game/board/game_item.h"
#include "game/display/scaler.h"

namespace {

// Steps single items through their animations without a scene and reads state, offsets and opacity
// after each advance. The items rely on two pieces of global state, the scaler and the static
// count per kind, so the fixture sets both up before a test and clears them after it. Items local
// to a test body are destroyed before the fixture is, while the scaler still exists.
class GameItemTest : public ::testing::Test {
  protected:
    GameItemTest() {
        Scaler::init();
        GameItem::clearItemsCountMap();
    }
    ~GameItemTest() override {
        GameItem::clearItemsCountMap();
        Scaler::release();
    }
};

}  // namespace

TEST_F(GameItemTest, AFallSlidesInFromTheCellItLeftAndEndsIdle) {
    struct Case {
        int dx;
        int dy;
    };
    for (const Case& c : {Case{1, 1}, Case{0, 1}, Case{-1, 1}}) {
        GameItem item(2);
        item.fall(c.dx, c.dy);
        EXPECT_EQ(item.state, GameItem::Falling);
        // Offsets are measured from the destination cell, so they start negative along the
        // direction of travel and shrink by 11 a step; for a slide to the left the x offset is
        // positive.
        for (int back : {44, 33, 22, 11}) {
            item.advance();
            EXPECT_EQ(item.offsetX, -back * c.dx);
            EXPECT_EQ(item.offsetY, -back * c.dy);
            EXPECT_EQ(item.state, GameItem::Falling);
        }
        item.advance();
        EXPECT_EQ(item.offsetX, 0);
        EXPECT_EQ(item.offsetY, 0);
        EXPECT_EQ(item.state, GameItem::Idle);
        EXPECT_EQ(item.directionX, 0);
    }
}

TEST_F(GameItemTest, FallOffsetsFollowTheScale) {
    scaler->rescale(2048, 384);  // factors 2 and 0.5
    GameItem item(0);
    item.fall(1, 1);
    item.advance();
    // After one step four remain. Each is scaled on its own and then multiplied: 4 * -22 = -88
    // across, and 4 * -5 = -20 down, where scaling the whole -44 would give -22.
    EXPECT_EQ(item.offsetX, 4 * -22);
    EXPECT_EQ(item.offsetY, 4 * -5);  // -11 * 0.5 truncates to -5
}

TEST_F(GameItemTest, BirthFadesInOverFiveStepsToExactlyFullOpacity) {
    GameItem item(1);
    item.born();
    EXPECT_EQ(item.opacity, 0.0);
    for (double expected : {0.2, 0.4, 0.6, 0.8}) {
        item.advance();
        // The steps of 0.2 have no exact binary form, so these values get a tolerance; the final
        // opacity must be exactly 1.0.
        EXPECT_NEAR(item.opacity, expected, 1e-9);
        EXPECT_EQ(item.state, GameItem::Born);
    }
    item.advance();
    EXPECT_EQ(item.state, GameItem::Idle);
    EXPECT_EQ(item.opacity, 1.0);
}

TEST_F(GameItemTest, IdleAndDoomedItemsDoNotAnimate) {
    GameItem item(3);
    item.scheduleDeath();
    item.advance();
    EXPECT_EQ(item.state, GameItem::DeathScheduled);
    // A scheduled death can be taken back, as idle() returns the item to the resting state.
    item.idle();
    item.advance();
    EXPECT_EQ(item.state, GameItem::Idle);
    EXPECT_EQ(item.offsetX, 0);
}

TEST_F(GameItemTest, TheLiveCountNeverDropsBelowZero) {
    auto* a = new GameItem(4);
    auto* b = new GameItem(4);
    auto* c = new GameItem(4);
    GameItem joker(GameItem::Joker);
    EXPECT_EQ(GameItem::itemsCount[4], 3);
    delete a;
    delete b;
    EXPECT_EQ(GameItem::itemsCount[4], 1);
    // The map is emptied at a level start while items may still exist somewhere.
    GameItem::clearItemsCountMap();
    // Sets the entry to zero while c is still alive, so its destructor meets a count with nothing
    // left to subtract.
    GameItem::itemsCount[4] = 0;
    delete c;
    EXPECT_EQ(GameItem::itemsCount[4], 0);
    // Asks with count() because operator[] would insert the missing key and change the map being
    // checked.
    EXPECT_EQ(GameItem::itemsCount.count(GameItem::Joker), 0u);
}
