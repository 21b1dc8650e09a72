// Atlas packing: rectangles stay on the page, never overlap (gaps included), and a refusal leaves
// room for what still fits.
#include "engine/render/atlas_packer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Placed {
    int x, y, w, h;
};

// Whether two rectangles overlap once each is grown by gap on every side.
bool touch(const Placed& a, const Placed& b, int gap) {
    return a.x - gap < b.x + b.w + gap && b.x - gap < a.x + a.w + gap &&
           a.y - gap < b.y + b.h + gap && b.y - gap < a.y + a.h + gap;
}

TEST(AtlasPacker, MixedSizesStayOnThePageApartByTheirGaps) {
    const int page = 256, gap = 1;
    engine::AtlasPacker packer(page, page, gap);
    std::vector<Placed> placed;
    const int sizes[][2] = {{100, 30}, {40, 60}, {90, 10}, {7, 7}, {120, 50}, {1, 1}, {60, 60}};
    for (int round = 0; round < 6; ++round) {
        for (const auto& s : sizes) {
            engine::AtlasSlot slot;
            if (packer.place(s[0], s[1], &slot)) {
                placed.push_back({slot.x, slot.y, s[0], s[1]});
            }
        }
    }
    ASSERT_GT(placed.size(), 10u);
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        EXPECT_GE(p.x, gap);
        EXPECT_GE(p.y, gap);
        EXPECT_LE(p.x + p.w + gap, page);
        EXPECT_LE(p.y + p.h + gap, page);
        for (size_t j = 0; j < i; ++j) {
            // Grown by a gap each, neighbours may meet but never overlap.
            EXPECT_FALSE(touch(p, placed[j], gap)) << i << " within the gaps of " << j;
        }
    }
}

TEST(AtlasPacker, RefusesWhatCannotFitAnEmptyPage) {
    const struct {
        int w, h;
        bool fits;
    } cases[] = {{62, 62, true}, {63, 62, false}, {62, 63, false}, {0, 5, false}, {5, -1, false}};
    for (const auto& c : cases) {
        engine::AtlasPacker packer(64, 64, 1);
        engine::AtlasSlot slot;
        EXPECT_EQ(packer.fitsEmpty(c.w, c.h), c.fits) << c.w << " x " << c.h;
        EXPECT_EQ(packer.place(c.w, c.h, &slot), c.fits) << c.w << " x " << c.h;
    }
}

TEST(AtlasPacker, ARefusalKeepsTheOpenShelfForSmallerRectangles) {
    engine::AtlasPacker packer(64, 64, 1);
    engine::AtlasSlot slot;
    ASSERT_TRUE(packer.place(30, 40, &slot));
    // Too wide for the shelf's rest and too tall for a new shelf below it.
    EXPECT_FALSE(packer.place(40, 30, &slot));
    ASSERT_TRUE(packer.place(20, 20, &slot));
    EXPECT_EQ(slot.x, 33);
    EXPECT_EQ(slot.y, 1);
}

TEST(AtlasPacker, FullPageRefusesEvenTheSmallest) {
    engine::AtlasPacker packer(16, 16, 1);
    engine::AtlasSlot slot;
    int placed = 0;
    while (packer.place(2, 2, &slot)) {
        ++placed;
        ASSERT_LE(placed, 16);
    }
    EXPECT_EQ(placed, 16);
}

}  // namespace
