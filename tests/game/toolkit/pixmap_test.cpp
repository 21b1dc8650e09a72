// Loading pictures into pixmaps: the base name handed on (cut to 63 characters), the surface mode
// batched asks for, the registry of loaded surfaces, what a failed load keeps, and how scaled and
// switchImageAndScale change the logical size the picture is drawn at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/media/surface.h"
#include "game/toolkit/painter.h"
#include "game/toolkit/pixmap.h"
#include "tests/game/toolkit/toolkit_fixture.h"

namespace {

class PixmapTest : public ToolkitFixture {};

// Only addresses are compared and the surface is never read, so the question can also be asked
// about a surface its pixmap has already given up.
bool registered(const SDL_Surface* surface) {
    const auto& list = QPixmap::sm_imageList;
    return std::find(list.begin(), list.end(), surface) != list.end();
}

// The picture is known only as "ball.png", so the longer paths load only if their folders are
// stripped first.
TEST_F(PixmapTest, LoadsTheBaseNameAndRegistersTheSurface) {
    headless.addPicture("ball.png", 20, 10);
    for (const char* path : {"ball.png", "images/ball.png", "a/b/c/ball.png"}) {
        const QPixmap pixmap(path);
        ASSERT_TRUE(pixmap.hasImage()) << path;
        EXPECT_EQ(pixmap.size(), QSize(20, 10)) << path;
        EXPECT_EQ(pixmap.rect(), QRect(0, 0, 20, 10)) << path;
        // A new surface is appended, so the latest load is at the back of the registry.
        EXPECT_EQ(QPixmap::sm_imageList.back(), pixmap.image()) << path;
    }
    // No cache by name: every load makes its own surface.
    const QPixmap a("ball.png");
    const QPixmap b("ball.png");
    EXPECT_NE(a.image(), b.image());
}

TEST_F(PixmapTest, BatchedChoosesTheSurfaceMode) {
    headless.addPicture("ball.png", 20, 10);
    struct Case {
        bool batched;
        int singleSprite;
        int capacity;
    };
    // An unbatched load gives a single sprite with capacity 1; a batched one turns the single
    // sprite off and makes room for 5.
    for (const Case& c : {Case{false, 1, 1}, Case{true, 0, 5}}) {
        QPixmap pixmap;
        ASSERT_TRUE(pixmap.loadImage("images/ball.png", c.batched));
        EXPECT_EQ(pixmap.image()->singleSprite, c.singleSprite) << c.batched;
        EXPECT_EQ(pixmap.image()->batchCapacity, c.capacity) << c.batched;
        EXPECT_EQ(pixmap.image()->layerDepth, 0) << c.batched;
    }
}

TEST_F(PixmapTest, LongBaseNamesAreCutTo63Characters) {
    // The base name asked for is 63 + 200 letters plus ".png". The cut at 63 drops the extension
    // too, so the picture has to be registered without one.
    const std::string kept(63, 'q');
    headless.addPicture(kept, 12, 6);
    const QPixmap pixmap("deep/folder/" + kept + std::string(200, 'q') + ".png");
    ASSERT_TRUE(pixmap.hasImage());
    EXPECT_EQ(pixmap.size(), QSize(12, 6));
}

TEST_F(PixmapTest, FailedLoadKeepsTheSizeAndDrawsNothing) {
    headless.addPicture("ball.png", 20, 10);
    QPixmap sized(QSize(7, 8));
    EXPECT_FALSE(sized.loadImage("images/missing.png"));
    EXPECT_FALSE(sized.hasImage());
    EXPECT_EQ(sized.size(), QSize(7, 8));
    // isNull() stays false because the pixmap has a size, even with no surface behind it.
    // hasImage() is the call that tells whether there is a picture.
    EXPECT_FALSE(sized.isNull());

    // A loaded pixmap that fails to load again loses its surface but keeps its size.
    QPixmap loaded("ball.png");
    ASSERT_TRUE(loaded.hasImage());
    EXPECT_FALSE(loaded.loadImage("missing.png"));
    EXPECT_FALSE(loaded.hasImage());
    EXPECT_EQ(loaded.size(), QSize(20, 10));

    // The three draws take the plain, stretched and opacity paths, and each must cope with a
    // pixmap that has no surface.
    QPainter painter;
    painter.drawPixmap(0, 0, sized);
    painter.drawPixmap(QRect(0, 0, 50, 50), loaded);
    painter.drawPixmapWithOpacity(0, 0, loaded);
    EXPECT_TRUE(visible().empty());
}

TEST_F(PixmapTest, ScaledResizesTheOriginalAndTheCopy) {
    headless.addPicture("big.png", 64, 64);
    QPixmap pixmap("big.png");
    // Unlike Qt's own scaled(), this one resizes the pixmap it is called on as well as returning a
    // copy. Both share one surface, and the 64 x 64 texels stay as they are; only the size drawn
    // at changes.
    const QPixmap copy = pixmap.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    EXPECT_EQ(pixmap.size(), QSize(32, 32));
    EXPECT_EQ(copy.size(), QSize(32, 32));
    EXPECT_EQ(copy.image(), pixmap.image());

    QPainter painter;
    painter.drawPixmap(100, 100, pixmap);
    auto drawn = quads();
    ASSERT_EQ(drawn.size(), 1u);
    expectQuad(drawn[0], 100, 100, 32, 32, {0, 0, 64, 64});

    // The copy shares the single sprite: drawing it moves that sprite.
    painter.drawPixmap(200, 300, copy);
    drawn = quads();
    ASSERT_EQ(drawn.size(), 1u);
    expectQuad(drawn[0], 200, 300, 32, 32, {0, 0, 64, 64});
}

TEST_F(PixmapTest, SwitchImageAndScaleReplacesTheSurface) {
    headless.addPicture("first.png", 20, 10);
    headless.addPicture("second.png", 30, 15);
    // Loaded as batched on purpose: the singleSprite check after the switch then shows that the
    // new surface is loaded unbatched, whatever the old mode was.
    QPixmap pixmap("first.png", true);
    SDL_Surface* first = pixmap.image();
    ASSERT_TRUE(registered(first));

    pixmap.switchImageAndScale("images/second.png", 50, 40);
    ASSERT_TRUE(pixmap.hasImage());
    EXPECT_NE(pixmap.image(), first);
    EXPECT_FALSE(registered(first));
    EXPECT_TRUE(registered(pixmap.image()));
    EXPECT_EQ(pixmap.image()->singleSprite, 1);
    EXPECT_EQ(pixmap.size(), QSize(50, 40));

    // A missing picture still takes the size.
    pixmap.switchImageAndScale("missing.png", 5, 6);
    // The old surface is gone after the failed switch, but the size becomes 5 x 6. A failed
    // loadImage, by contrast, leaves the earlier size in place.
    EXPECT_FALSE(pixmap.hasImage());
    EXPECT_EQ(pixmap.size(), QSize(5, 6));
}

// Emptying the list does not take surfaces away from their pixmaps: one loaded before the call
// still has its image and can still be drawn.
TEST_F(PixmapTest, RemoveAllObjectsOnlyEmptiesTheRegistry) {
    headless.addPicture("ball.png", 20, 10);
    const QPixmap pixmap("ball.png");
    QPixmap::removeAllObjects();
    EXPECT_TRUE(QPixmap::sm_imageList.empty());
    ASSERT_TRUE(pixmap.hasImage());
    QPainter painter;
    painter.drawPixmap(0, 0, pixmap);
    EXPECT_EQ(quads().size(), 1u);
}

TEST_F(PixmapTest, ResetZOrderFlagBringsTheNextBlitToTheFront) {
    headless.addPicture("a.png", 10, 10, 0xff0000ffu);
    headless.addPicture("b.png", 20, 20, 0x00ff00ffu);
    const QPixmap a("a.png");
    const QPixmap b("b.png");
    // Both passes use the same two surfaces, so hideAllSprites has to start a new repaint before
    // the drawing order is built up again.
    for (bool reset : {false, true}) {
        hideAllSprites();
        QPainter painter;
        painter.drawPixmap(0, 0, a);
        painter.drawPixmap(0, 0, b);
        if (reset) {
            a.resetZOrderFlag();
        }
        painter.drawPixmap(5, 5, a);
        const auto drawn = quads();
        // Two quads and not three, because the second draw of a moves its single sprite. The list
        // runs back to front, so back() is the one on top.
        ASSERT_EQ(drawn.size(), 2u);
        // Without the reset a keeps the depth of its first blit, under b.
        EXPECT_EQ(drawn.back().texture, textureOf(reset ? a : b)) << reset;
    }
}

}  // namespace
