// Display scaling: single-precision factors, truncated sizes, the 0 x 0 default, drect.
#include <gtest/gtest.h>

#include "game/display/display_wrapper.h"
#include "game/display/scaler.h"

namespace {

// Holds a display size and the values that rescale must derive from it. Widths and the counter
// step follow xScale, heights follow yScale: at 1280 x 720 the counter height is 20 * 0.9375 =
// 18.75, cut to 18.
struct RescaleCase {
    int w, h;
    float xScale, yScale;
    int itemW, itemH, bonusW, bonusH, step, counterH, width, height;
};

const RescaleCase kRescales[] = {
    {1024, 768, 1.0f, 1.0f, 56, 56, 48, 48, 100, 20, 1024, 768},
    {800, 600, 0.78125f, 0.78125f, 43, 43, 37, 37, 78, 15, 800, 600},
    {1280, 720, 1.25f, 0.9375f, 70, 52, 60, 45, 125, 18, 1280, 720},
    {2048, 1536, 2.0f, 2.0f, 112, 112, 96, 96, 200, 40, 2048, 1536},
    // A zero in either dimension means the design size.
    {0, 500, 1.0f, 1.0f, 56, 56, 48, 48, 100, 20, 1024, 768},
    {640, 0, 1.0f, 1.0f, 56, 56, 48, 48, 100, 20, 1024, 768},
};

TEST(ScalerTest, RescaleSetsFactorsAndTruncatedSizes) {
    // One scaler serves all rows, so the zero rows also show that it returns to the design size
    // instead of keeping the 2048 x 1536 before them.
    Scaler s;
    for (const RescaleCase& c : kRescales) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        s.rescale(c.w, c.h);
        // Exact comparison works because these factors, such as 0.78125 and 0.9375, have finite
        // binary forms.
        EXPECT_EQ(s.xScale, c.xScale);
        EXPECT_EQ(s.yScale, c.yScale);
        EXPECT_EQ(s.itemWidth, c.itemW);
        EXPECT_EQ(s.itemHeight, c.itemH);
        EXPECT_EQ(s.bonusWidth, c.bonusW);
        EXPECT_EQ(s.bonusHeight, c.bonusH);
        EXPECT_EQ(s.counterStep, c.step);
        EXPECT_EQ(s.counterHeight, c.counterH);
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
    }
}

TEST(ScalerTest, VerticalFactorIsSinglePrecision) {
    Scaler s;
    s.rescale(1024, 700);
    // 700 / 768 has no finite binary form, so its float and double values differ and the cast is
    // needed for equality.
    EXPECT_EQ(s.yScale, static_cast<float>(700 / 768.0));
    // 0.9114583... x 56 = 51.04: truncated, not rounded.
    EXPECT_EQ(s.itemHeight, 51);
}

struct DrectCase {
    int w, h;
    QRect in, out;
};

const DrectCase kDrects[] = {
    {1024, 768, QRect(10, 10, 100, 50), QRect(10, 10, 100, 50)},
    {800, 600, QRect(10, 10, 100, 50), QRect(7, 7, 78, 39)},
    {1280, 720, QRect(10, 10, 100, 50), QRect(12, 9, 125, 46)},
    // Truncation goes toward zero: -7.8 becomes -7.
    {800, 600, QRect(-10, -10, 3, 3), QRect(-7, -7, 2, 2)},
};

// Width and height are scaled by themselves, not taken from scaled edges. At 1280 x 720 a height
// of 50 gives 46.875, cut to 46; the edges 9 and 56 would give 47.
TEST(ScalerTest, DrectScalesEachComponentWithTruncation) {
    Scaler s;
    for (const DrectCase& c : kDrects) {
        s.rescale(c.w, c.h);
        EXPECT_EQ(s.drect(c.in), c.out) << c.w << " x " << c.h << " from " << c.in.x();
    }
}

// init and release set and clear the global `scaler`, which other code reads directly.
TEST(ScalerTest, InitPublishesDesignSizeAndReleaseClears) {
    Scaler::init();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->width, 1024);
    EXPECT_EQ(scaler->height, 768);
    EXPECT_EQ(scaler->itemWidth, 56);
    Scaler::release();
    EXPECT_EQ(scaler, nullptr);
}

TEST(DisplayWrapperTest, ModeOperationsGiveFixedAnswers) {
    DisplayWrapper& w = DisplayWrapper::dwrapper;
    // Values other than zero, so that the reset by dw_init shows. dwrapper is a shared static
    // object, and the reference writes to it directly.
    w.width = 5;
    w.height = 6;
    w.depth = 7;
    w.dw_init(true, 1024, 768);
    EXPECT_EQ(w.width, 0);
    EXPECT_EQ(w.height, 0);
    EXPECT_EQ(w.depth, 0);
    // The switch reports success but stores nothing, and dw_currentMode still answers 1024 x 768 x
    // 32.
    EXPECT_TRUE(w.dw_switchMode(800, 600, 0, true));
    EXPECT_EQ(w.width, 0);
    const DisplayMode mode = w.dw_currentMode();
    EXPECT_EQ(mode.width, 1024);
    EXPECT_EQ(mode.height, 768);
    EXPECT_EQ(mode.depth, 32);
}

}  // namespace
