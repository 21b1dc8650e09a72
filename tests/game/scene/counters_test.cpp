// The heads-up counters: the clock, the level by its name, the icons and numbers in their places,
// and the time bar emptying from the top as the clock runs down.
#include <gtest/gtest.h>

#include <string>

#include "game/scene/scene_private.h"
#include "tests/game/scene/playfield_fixture.h"

namespace {

class CountersTest : public PlayfieldFixture {};

struct Expected {
    const char* name;
    int x, y, width, height;
};

TEST_F(CountersTest, IconsAndNumbersStandInTheirPlaces) {
    layBoard(2, 2, 0);
    gameScene->d->longestChain = 9;
    gameScene->score = 4711;
    gameScene->levelNumber = 23;
    gameScene->timeLeft = 95;
    repaint();
    // The clock (m:ss) right under the time bar and the level by its name: no lone number beside
    // a heart, which read as lives.
    EXPECT_TRUE(shown("heart.png").empty());
    const Expected expected[] = {
        {"text:Level 23", 24, 456, 103, 24}, {"sco.png", 45, 514, 32, 30},
        {"con1.png", 44, 585, 65, 65},       {"text:1:35", 24, 428, 103, 24},
        {"text:4711", 26, 536, 100, 20},     {"text:9", 24, 607, 100, 20},
        {"bar-bg.png", 66, 115, 44, 310},
    };
    for (const Expected& e : expected) {
        const std::vector<Shown> found = shown(e.name);
        ASSERT_EQ(found.size(), 1u) << e.name;
        EXPECT_EQ(found[0].x, e.x) << e.name;
        EXPECT_EQ(found[0].y, e.y) << e.name;
        EXPECT_EQ(found[0].width, e.width) << e.name;
        EXPECT_EQ(found[0].height, e.height) << e.name;
    }
}

// The clock beside the time bar reads minutes and seconds, and never below nothing.
TEST_F(CountersTest, TheClockReadsMinutesAndSeconds) {
    const struct {
        int timeLeft;
        const char* text;
    } cases[] = {{600, "text:10:00"}, {599, "text:9:59"}, {61, "text:1:01"},
                 {5, "text:0:05"},    {0, "text:0:00"},   {-5, "text:0:00"}};
    layBoard(2, 2, 0);
    for (const auto& c : cases) {
        gameScene->timeLeft = c.timeLeft;
        repaint();
        EXPECT_EQ(shown(c.text).size(), 1u) << c.timeLeft;
    }
}

struct TimeBarCase {
    int timeLeft;
    int firstRow;  // -1: no fill drawn
};

class TimeBarTest : public PlayfieldFixture, public ::testing::WithParamInterface<TimeBarCase> {};

// The fill picture is 300 rows high and stands at (66, 115).
TEST_P(TimeBarTest, FillStartsAtTheRowTheTimeLeftGives) {
    layBoard(2, 2, 0);
    gameScene->timeLeft = GetParam().timeLeft;
    repaint();
    const std::vector<Shown> fill = shown("bar.png");
    EXPECT_EQ(shown("bar-bg.png").size(), 1u);
    const int k = GetParam().firstRow;
    if (k < 0) {
        EXPECT_TRUE(fill.empty());
        return;
    }
    ASSERT_EQ(fill.size(), 1u);
    EXPECT_EQ(fill[0].x, 66);
    EXPECT_EQ(fill[0].y, 115 + k);
    EXPECT_EQ(fill[0].width, 40);
    EXPECT_EQ(fill[0].height, 300 - k);
    EXPECT_EQ(fill[0].sourceY, k);
    EXPECT_EQ(fill[0].sourceHeight, 300 - k);
}

INSTANTIATE_TEST_SUITE_P(TimesLeft, TimeBarTest,
                         ::testing::Values(TimeBarCase{600, 0}, TimeBarCase{900, 0},
                                           TimeBarCase{300, 150}, TimeBarCase{450, 75},
                                           TimeBarCase{1, 299}, TimeBarCase{0, -1},
                                           TimeBarCase{-5, -1}),
                         [](const ::testing::TestParamInfo<TimeBarCase>& info) {
                             const int t = info.param.timeLeft;
                             return (t < 0 ? "LeftMinus" : "Left") + std::to_string(t < 0 ? -t : t);
                         });

}  // namespace
