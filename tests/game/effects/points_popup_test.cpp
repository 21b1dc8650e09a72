// Points popups: "+N" from the character strip centred on its point, rising a pixel a tick, opaque
// for half its life and fading over the rest, ended after about 0.8 s of cycles.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/effects/points_item.h"
#include "tests/game/display/stock_fixture.h"

namespace {

class PointsPopupTest : public StockFixture {
  protected:
    PointsPopupTest() { buildStock(true); }

    std::vector<engine::DrawCommand> paintOnce(PointsItem& item) {
        hideAllSprites();
        QPainter painter;
        item.paint(painter);
        return quadsOf(gameStock->pointDigits);
    }
};

TEST_F(PointsPopupTest, ThePointsShowAsPlusAndDigitsCentredOnThePoint) {
    const struct {
        int points;
        std::vector<int> cells;  // strip cells: 0 "+", 1 + digit
    } cases[] = {{1, {0, 2}}, {10, {0, 2, 1}}, {307, {0, 4, 1, 8}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        PointsItem item(500, 300, c.points);
        // Reused sprites draw in the order their batch made them: read them left to right.
        std::vector<engine::DrawCommand> quads = paintOnce(item);
        std::sort(quads.begin(), quads.end(), [](const auto& a, const auto& b) {
            return designRectOf(a).x < designRectOf(b).x;
        });
        ASSERT_EQ(quads.size(), c.cells.size());
        float left = 1e9f;
        float right = -1e9f;
        for (size_t i = 0; i < quads.size(); ++i) {
            EXPECT_FLOAT_EQ(quads[i].source.x, 20.0f * c.cells[i]) << i;
            EXPECT_FLOAT_EQ(quads[i].source.width, 20.0f);
            EXPECT_EQ(quads[i].opacity, 255);
            const DesignRect r = designRectOf(quads[i]);
            EXPECT_FLOAT_EQ(r.y, 300 - 16);
            EXPECT_FLOAT_EQ(r.h, 32);
            left = std::min(left, r.x);
            right = std::max(right, r.x + r.w);
        }
        EXPECT_NEAR(0.5f * (left + right), 500.0f, 1.0f);
    }
}

TEST_F(PointsPopupTest, ItRisesAndFadesOutOverThirtyTwoCycles) {
    PointsItem item(400, 300, 5);
    for (int tick = 1; tick <= PointsItem::kLifetime; ++tick) {
        ASSERT_TRUE(item.advance()) << tick;
        EXPECT_EQ(item.centreY, 300 - tick) << tick;
        const std::vector<engine::DrawCommand> quads = paintOnce(item);
        ASSERT_EQ(quads.size(), 2u);
        const int remaining = PointsItem::kLifetime - tick;
        const int expected = remaining >= 16 ? 255 : remaining * 255 / 16;
        EXPECT_NEAR(quads[0].opacity, expected, 1) << tick;
        EXPECT_EQ(quads[1].opacity, quads[0].opacity) << tick;
    }
    EXPECT_FALSE(item.advance());
}

TEST_F(PointsPopupTest, TheStripsFadeStaysWithThePopupThatSetIt) {
    PointsItem fading(400, 300, 5);
    for (int i = 0; i < 28; ++i) {
        fading.advance();
    }
    PointsItem fresh(600, 300, 5);
    hideAllSprites();
    QPainter painter;
    fading.paint(painter);
    fresh.paint(painter);
    const std::vector<engine::DrawCommand> quads = quadsOf(gameStock->pointDigits);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_LT(quads[0].opacity, 128);
    EXPECT_EQ(quads[2].opacity, 255);
    EXPECT_EQ(quads[3].opacity, 255);
    // Any other blit of the strip keeps the sprite's own opacity.
    EXPECT_EQ(gameStock->pointDigits.image()->flags, kNoOpacityOverride);
}

}  // namespace
