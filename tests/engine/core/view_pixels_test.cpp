// The backing store a window is drawn at: the device's own resolution up to 2 pixels per CSS pixel
// and twice the design's pixel count, the window's shape kept.
#include "engine/core/view_pixels.h"

#include <gtest/gtest.h>

namespace {

constexpr engine::Size kDesign{1024, 768};
constexpr float kBudget = 2 * 1024 * 768;

TEST(BackingPixels, FollowTheDeviceUpToTwoPixelsPerCssPixelAndTwiceTheDesign) {
    const struct {
        engine::Size css;
        float ratio;
        engine::Size want;
    } cases[] = {
        {{1280, 800}, 1, {1280, 800}},
        {{1024, 768}, 2, {1448, 1086}},  // two design areas, not four
        {{844, 390}, 3, {1688, 780}},    // a phone held sideways: 2 per CSS pixel, not 3
        {{390, 844}, 3, {780, 1688}},
        {{812, 375}, 1.5f, {1218, 562}},
        {{100, 100}, 0, {100, 100}},  // no ratio reported: one pixel per CSS pixel
        {{0, 0}, 2, {0, 0}},          // a hidden canvas has no pixels
    };
    for (const auto& c : cases) {
        const engine::Size got = engine::backingPixels(c.css, c.ratio, kDesign);
        EXPECT_EQ(got.width, c.want.width) << c.css.width << "x" << c.css.height << "@" << c.ratio;
        EXPECT_EQ(got.height, c.want.height)
            << c.css.width << "x" << c.css.height << "@" << c.ratio;
        EXPECT_LE(got.width * got.height, kBudget);
    }
}

TEST(BackingPixels, AHugeWindowIsScaledDownKeepingItsShape) {
    const engine::Size got = engine::backingPixels({3840, 2160}, 1, kDesign);
    EXPECT_LE(got.width * got.height, kBudget);
    EXPECT_GT(got.width * got.height, kBudget * 0.99f);
    EXPECT_NEAR(got.width / got.height, 16.0f / 9, 0.01);
}

}  // namespace
