// Pixmap drawing through the painter: what each overload blits (logical pixels turned into
// texture texels, truncated), the visibility window on the top-left corner, how
// drawPixmapWithOpacity puts the painter's opacity on the sprite of the previous blit, and how a
// run of quads does the same with the previous quad of each picture.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <vector>

#include "game/media/surface.h"
#include "game/toolkit/painter.h"
#include "tests/game/toolkit/toolkit_fixture.h"

namespace {

class PainterPixmapTest : public ToolkitFixture {
  protected:
    PainterPixmapTest() {
        headless.addPicture("big.png", 64, 64);
        pixmap.loadImage("big.png");
        pixmap.scaled(32, 32);
    }

    QPixmap pixmap;  // a 64 x 64 picture drawn at 32 x 32
    QPainter painter;
};

struct OverloadCase {
    const char* name;
    std::function<void(QPainter&, const QPixmap&)> draw;
    float x, y, w, h;
    engine::Rect source;
};

TEST_F(PainterPixmapTest, OverloadsBlitTextureRegions) {
    const OverloadCase cases[] = {
        {"rectangle stretches the whole picture",
         [](QPainter& p, const QPixmap& m) { p.drawPixmap(QRect(10, 20, 50, 60), m); },
         10,
         20,
         50,
         60,
         {0, 0, 64, 64}},
        {"x, y at the logical size",
         [](QPainter& p, const QPixmap& m) { p.drawPixmap(10, 20, m); },
         10,
         20,
         32,
         32,
         {0, 0, 64, 64}},
        {"point at the logical size",
         [](QPainter& p, const QPixmap& m) { p.drawPixmap(QPoint(10, 20), m); },
         10,
         20,
         32,
         32,
         {0, 0, 64, 64}},
        {"point with a logical source rectangle",
         [](QPainter& p, const QPixmap& m) { p.drawPixmap(QPoint(10, 20), m, QRect(8, 0, 8, 8)); },
         10,
         20,
         8,
         8,
         {16, 0, 16, 16}},
        // W = 32 - 4 + (-10) = 18, H = 32 - 2 + (-6) = 24, sampled from (4, 2) logical.
        {"source offsets take W = width - sx + sw",
         [](QPainter& p, const QPixmap& m) { p.drawPixmap(10, 20, m, 4, 2, -10, -6); },
         10,
         20,
         18,
         24,
         {8, 4, 36, 48}},
        {"with opacity at the logical size",
         [](QPainter& p, const QPixmap& m) { p.drawPixmapWithOpacity(10, 20, m); },
         10,
         20,
         32,
         32,
         {0, 0, 64, 64}},
    };
    for (const OverloadCase& c : cases) {
        hideAllSprites();
        c.draw(painter, pixmap);
        const auto drawn = quads();
        ASSERT_EQ(drawn.size(), 1u) << c.name;
        SCOPED_TRACE(c.name);
        expectQuad(drawn[0], c.x, c.y, c.w, c.h, c.source);
    }
}

TEST_F(PainterPixmapTest, TexelRegionsAreTruncated) {
    headless.addPicture("ten.png", 10, 10);
    QPixmap thirds("ten.png");
    thirds.scaled(3, 3);  // 10 / 3 texels per logical pixel
    painter.drawPixmap(QPoint(0, 0), thirds, QRect(1, 1, 2, 2));
    const auto drawn = quads();
    ASSERT_EQ(drawn.size(), 1u);
    expectQuad(drawn[0], 0, 0, 2, 2, {3, 3, 6, 6});
}

TEST_F(PainterPixmapTest, OnlyTheTopLeftCornerDecidesVisibility) {
    struct Case {
        int x, y;
        bool shown;
    };
    const Case cases[] = {
        {-16, 0, false}, {-15, 0, true}, {1099, 0, true}, {1100, 0, false}, {0, -100, false},
        {0, -99, true},  {0, 799, true}, {0, 800, false}, {-15, -99, true}, {1099, 799, true},
    };
    for (const Case& c : cases) {
        hideAllSprites();
        painter.drawPixmap(c.x, c.y, pixmap);
        EXPECT_EQ(quads().size(), c.shown ? 1u : 0u) << c.x << ", " << c.y;
    }
}

TEST_F(PainterPixmapTest, PlainDrawingIgnoresTheOpacity) {
    painter.setOpacity(0.3);
    painter.drawPixmap(0, 0, pixmap);
    painter.drawPixmap(0, 0, pixmap);
    const auto drawn = quads();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].opacity, 255);
}

TEST_F(PainterPixmapTest, OpacityLandsOnThePreviousBlitsSprite) {
    // The first draw has no sprite yet to take the opacity.
    painter.setOpacity(0.5);
    painter.drawPixmapWithOpacity(0, 0, pixmap);
    ASSERT_EQ(quads().size(), 1u);
    EXPECT_EQ(quads()[0].opacity, 255);

    struct Step {
        double opacity;
        uint8_t shown;
    };
    // 0.99 and above leave the sprite as the step before left it.
    const Step steps[] = {{0.5, 127}, {1.0, 127}, {0.98, 249}, {0.99, 249}, {0.0, 0}};
    for (const Step& s : steps) {
        hideAllSprites();
        painter.setOpacity(s.opacity);
        painter.drawPixmapWithOpacity(0, 0, pixmap);
        const auto drawn = quads();
        ASSERT_EQ(drawn.size(), 1u) << s.opacity;
        EXPECT_EQ(drawn[0].opacity, s.shown) << s.opacity;
    }
}

TEST_F(PainterPixmapTest, BatchOpacityMissesTheNewSprite) {
    headless.addPicture("dot.png", 8, 8);
    const QPixmap dot("dot.png", true);
    painter.drawPixmap(0, 0, dot);
    painter.setOpacity(0.5);
    // The second blit in the repaint gets a sprite of its own; the opacity went to the first.
    painter.drawPixmapWithOpacity(100, 0, dot);
    const auto drawn = quads();
    ASSERT_EQ(drawn.size(), 2u);
    for (const DesignQuad& q : drawn) {
        EXPECT_EQ(q.opacity, q.x == 0 ? 127 : 255) << q.x;
    }
}

TEST_F(PainterPixmapTest, QuadRunPutsEachOpacityOnThePreviousQuadOfItsPicture) {
    headless.addPicture("dot.png", 8, 8);
    headless.addPicture("ring.png", 6, 6);
    const QPixmap dot("dot.png", true);
    const QPixmap ring("ring.png", true);
    // A picture's first quad has no previous one to take the opacity; an unseen picture (left of
    // the window) still passes its opacity on; 0.99 and above pass none.
    const std::vector<PixmapQuad> run = {
        {&dot, 0, 0, 0.5},   {&ring, 10, 0, 0.25}, {&dot, 20, 0, 1.0},
        {&dot, -16, 0, 0.5}, {&ring, 30, 0, 0.75}, {&pixmap, 40, 0, 0.3},
    };
    painter.drawPixmapsAsQuads(run);
    EXPECT_DOUBLE_EQ(painter.opacity(), 0.3);
    struct Shown {
        float x, w;
        uint8_t opacity;
    };
    // Each picture's quads in the order it first took a depth.
    const Shown first[] = {{0, 8, 255}, {20, 8, 127}, {10, 6, 191}, {30, 6, 255}, {40, 32, 255}};
    auto drawn = quads();
    ASSERT_EQ(drawn.size(), std::size(first));
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "quad " << i);
        EXPECT_FLOAT_EQ(drawn[i].x, first[i].x);
        EXPECT_FLOAT_EQ(drawn[i].w, first[i].w);
        EXPECT_FLOAT_EQ(drawn[i].y, 0);
        EXPECT_EQ(drawn[i].opacity, first[i].opacity);
    }

    // The next repaint: each quad of a picture keeps the opacity its place had.
    hideAllSprites();
    painter.drawPixmapsAsQuads({{&dot, 0, 0, 1.0}, {&dot, 20, 0, 1.0}});
    drawn = quads();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].opacity, 255);
    EXPECT_EQ(drawn[1].opacity, 127);
}

}  // namespace
