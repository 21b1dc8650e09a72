// The image stock: what it loads, in which order and mode, at which size; getImage's range; the
// loading progress row; batch and single-sprite pictures on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/iscene.h"
#include "game/toolkit/painter.h"
#include "tests/game/display/stock_fixture.h"

namespace {

using StockTest = StockFixture;

// Describes one expected load: the picture file and whether its surface is in batch mode. The load
// tests note the length of QPixmap::sm_imageList, let the stock load, and have expectLoads compare
// the surfaces added since then with a table of these. The drawing tests instead read back the
// quads that the layer shows.
struct Loaded {
    std::string name;
    bool batched;
};

// initGraphics' loads, in order: the fill bar before its background.
const Loaded kGraphicsLoads[] = {
    {"logo.png", false},          {"bg_menu.png", false},       {"con1.png", false},
    {"clock.png", false},         {"score.png", false},         {"button_ok.png", false},
    {"button_cancel.png", false}, {"item_jocker.png", true},    {"item_faller.png", true},
    {"item-bg.png", true},        {"bar.png", false},           {"bar-bg.png", false},
    {"bubble.png", false},        {"star-large.png", false},    {"heart.png", false},
    {"sco.png", false},           {"balloon.png", false},       {"panel.png", false},
    {"counter-bar.png", true},    {"counter-bar-bg.png", true}, {"item-bg.png", false},
    {"selection.png", true},      {"selection2.png", true},     {"selection3.png", true},
    {"selection4.png", true},     {"selection5.png", true},     {"chain-number.png", true},
    {"chain-band.png", true},     {"points-digits.png", true},
};

// Checks the surfaces of sm_imageList from index `first` against the expected files.
template <size_t N>
void expectLoads(size_t first, const Loaded (&expected)[N]) {
    const std::vector<SDL_Surface*>& list = QPixmap::sm_imageList;
    // The caller must take `first` before the loads it wants checked. A failed ASSERT leaves only
    // this helper, and the calling test goes on.
    ASSERT_EQ(list.size() - first, N);
    for (size_t i = 0; i < N; ++i) {
        SCOPED_TRACE(expected[i].name);
        const PictureFile& file = picture(expected[i].name);
        EXPECT_EQ(list[first + i]->w, file.w);
        EXPECT_EQ(list[first + i]->h, file.h);
        // singleSprite is the opposite of batched: 0 for a batch picture, 1 for a single sprite.
        EXPECT_EQ(list[first + i]->singleSprite, expected[i].batched ? 0 : 1);
    }
}

TEST_F(StockTest, ConstructionLoadsTheSixItemsInBatchModeAtItemSize) {
    // The scale must be set before the stock is built, because the items get their size at
    // construction: 800 / 1024 = 0.78125, and 56 * 0.78125 = 43.75 is cut to 43.
    scaler->rescale(800, 600);
    const size_t first = QPixmap::sm_imageList.size();
    buildStock(false);
    const Loaded items[] = {{"item1.png", true}, {"item2.png", true}, {"item3.png", true},
                            {"item4.png", true}, {"item5.png", true}, {"item6.png", true}};
    expectLoads(first, items);
    ASSERT_EQ(gameStock->items.size(), 6u);
    for (const QPixmap& item : gameStock->items) {
        EXPECT_EQ(item.width(), 43);
        EXPECT_EQ(item.height(), 43);
    }
    // The numbered pictures come only with initGraphics; until then each valid id gives null.
    for (int id = 0; id < GameStock::kImageCount; ++id) {
        EXPECT_EQ(gameStock->getImage(id), nullptr) << id;
    }
}

TEST_F(StockTest, InitGraphicsLoadsInOrderWithModesAndSizes) {
    scaler->rescale(1280, 720);  // item 70 x 52
    buildStock(false);
    // Counted after construction, so that the six item pictures stay out of the comparison.
    const size_t first = QPixmap::sm_imageList.size();
    gameStock->initGraphics();
    expectLoads(first, kGraphicsLoads);

    struct Size {
        const char* field;
        // A reference, so the table looks at the stock's own pixmaps and is valid only while the
        // stock lives.
        const QPixmap& pixmap;
        int w, h;
    };
    const GameStock& s = *gameStock;
    // The factors here are 1.25 across and 0.9375 down. The points characters show both: the 220 x
    // 32 file becomes 275 x 30. The buttons take the item size of 70 x 52, while joker, faller and
    // item background are squares of the item width.
    const Size sizes[] = {
        {"logo", s.logo, 300, 100},
        {"menu background", s.menuBackground, 1280, 720},
        {"concrete", s.concrete, 65, 65},
        {"clock", s.clock, 58, 58},
        {"score", s.score, 62, 62},
        {"ok", s.okButton, 70, 52},
        {"cancel", s.cancelButton, 70, 52},
        {"joker", s.jokerItem, 70, 70},
        {"faller", s.fallerItem, 70, 70},
        {"item background", s.itemBackground, 70, 70},
        {"chain number disc", s.chainNumberDisc, 37, 28},
        {"chain band at its own size", s.chainBand, 32, 112},
        {"points characters", s.pointDigits, 275, 30},
    };
    for (const Size& size : sizes) {
        EXPECT_EQ(size.pixmap.width(), size.w) << size.field;
        EXPECT_EQ(size.pixmap.height(), size.h) << size.field;
    }
    // initGraphics leaves these pixmaps without an image.
    for (const QPixmap& unused : s.popupPixmaps) {
        EXPECT_FALSE(unused.hasImage());
    }
    for (int i = 0; i < GameStock::kFontCount; ++i) {
        // Font 4 alone has weight 40; the others have 16.
        EXPECT_EQ(s.fonts[i].weight(), i == 4 ? 40 : 16) << "font " << i;
    }
}

TEST_F(StockTest, GetImageGivesNumberedPicturesAtNaturalSizeAndNullOutsideRange) {
    buildStock(true);
    // The position in this list is the id. It differs from the load order: bar.png is loaded
    // before bar-bg.png but has id 1, and bar-bg.png has id 0.
    const char* names[GameStock::kImageCount] = {
        "bar-bg.png",    "bar.png",       "bubble.png",     "star-large.png",  "heart.png",
        "sco.png",       "balloon.png",   "panel.png",      "counter-bar.png", "counter-bar-bg.png",
        "item-bg.png",   "selection.png", "selection2.png", "selection3.png",  "selection4.png",
        "selection5.png"};
    for (int id = 0; id < GameStock::kImageCount; ++id) {
        const QPixmap* image = gameStock->getImage(id);
        ASSERT_NE(image, nullptr) << id;
        EXPECT_EQ(image->width(), picture(names[id]).w) << id;
        EXPECT_EQ(image->height(), picture(names[id]).h) << id;
    }
    // -1 and 16 lie just outside the valid ids 0 to 15.
    for (int id : {-1, 16, 1000}) {
        EXPECT_EQ(gameStock->getImage(id), nullptr) << id;
    }
}

TEST_F(StockTest, SecondInitGraphicsReplacesTheNumberedPictures) {
    buildStock(true);
    // Kept for its address alone. The second initGraphics deletes this picture, so the pointer
    // must not be followed afterwards.
    const SDL_Surface* before = gameStock->getImage(7)->image();
    gameStock->initGraphics();
    ASSERT_NE(gameStock->getImage(7), nullptr);
    EXPECT_NE(gameStock->getImage(7)->image(), before);
    // The earlier pictures are deleted: the leak checker of the sanitizer build would tell.
}

TEST_F(StockTest, ConstructionShowsTheFirstProgressItem) {
    buildStock(false);
    const auto shown = quads();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].texture, textureOf(gameStock->items[0]));
    // The same place and size as item 0 in the design-size rows of kProgress.
    expectRect(designRectOf(shown[0]), 234, 320, 56, 56);
}

// The row runs from item 0 through item `count`, so `shown` is count + 1 within the six items: 2
// shows three, 9 shows six, and -1 shows none.
struct ProgressCase {
    int w, h;
    int count;
    int shown;  // items drawn
    // Each value is scaled and truncated by itself. At 800 x 600, 234 * 0.78125 = 182.8 gives 182,
    // the step of 100 gives 78, and 320 gives exactly 250.
    float x0, step, y, size;
};

const ProgressCase kProgress[] = {
    {1024, 768, 5, 6, 234, 100, 320, 56},
    {1024, 768, 2, 3, 234, 100, 320, 56},
    {800, 600, 5, 6, 182, 78, 250, 43},
    // Beyond the six items the row stops at the last one.
    {1024, 768, 9, 6, 234, 100, 320, 56},
    {1024, 768, -1, 0, 0, 0, 0, 0},
};

TEST_F(StockTest, DrawProgressItemPlacesItemsInARow) {
    for (const ProgressCase& c : kProgress) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " count " << c.count);
        // A stock keeps the item size it was built with, so each row needs a new one after the
        // rescale. In the first row this test has not built a stock yet.
        GameStock::release();
        scaler->rescale(c.w, c.h);
        buildStock(false);
        // Construction has already shown the first item; hiding it leaves only what
        // drawProgressItem draws, which matters for the row that expects nothing.
        hideAllSprites();
        gameStock->drawProgressItem(c.count);
        const auto shown = quads();
        ASSERT_EQ(static_cast<int>(shown.size()), c.shown);
        for (int i = 0; i < c.shown; ++i) {
            EXPECT_EQ(shown[i].texture, textureOf(gameStock->items[i]));
            expectRect(designRectOf(shown[i]), c.x0 + i * c.step, c.y, c.size, c.size);
        }
    }
}

TEST_F(StockTest, BatchPictureShowsEveryDrawSingleSpriteOnlyTheLast) {
    buildStock(true);
    hideAllSprites();
    QPainter painter;
    // Id 11 is selection.png, loaded in batch mode, and id 7 is panel.png, a single sprite.
    const QPixmap& selection = *gameStock->getImage(11);
    const QPixmap& panel = *gameStock->getImage(7);
    painter.drawPixmap(100, 100, selection);
    painter.drawPixmap(200, 100, selection);
    painter.drawPixmap(300, 100, selection);
    painter.drawPixmap(10, 20, panel);
    painter.drawPixmap(30, 40, panel);

    EXPECT_EQ(quadsOf(selection).size(), 3u);
    const auto panels = quadsOf(panel);
    ASSERT_EQ(panels.size(), 1u);
    // The second draw moved the panel's one sprite from (10, 20) to (30, 40).
    expectRect(designRectOf(panels[0]), 30, 40, 600, 400);
}

TEST_F(StockTest, LoadPixmapScalesTheLoadedPicture) {
    QPixmap pixmap;
    EXPECT_TRUE(IScene::loadPixmap(pixmap, "clock.png", 20, 24, true));
    ASSERT_TRUE(pixmap.hasImage());
    // Scaling changes the pixmap's size only: the surface keeps the 30 pixels of the file, while
    // the pixmap reports 20. The last argument of loadPixmap, true here, selects batch mode.
    EXPECT_EQ(pixmap.image()->w, 30);
    EXPECT_EQ(pixmap.image()->singleSprite, 0);
    EXPECT_EQ(pixmap.width(), 20);
    EXPECT_EQ(pixmap.height(), 24);
}

TEST_F(StockTest, LoadPixmapOfAMissingFileLeavesAPictureThatDrawsNothing) {
    QPixmap pixmap;
    // The result is true even though the file is missing, so a caller has to ask hasImage to learn
    // whether there is a picture. The requested size is set all the same.
    EXPECT_TRUE(IScene::loadPixmap(pixmap, "no-such-picture.png", 20, 24, false));
    EXPECT_FALSE(pixmap.hasImage());
    EXPECT_EQ(pixmap.width(), 20);
    QPainter painter;
    painter.drawPixmap(0, 0, pixmap);
    EXPECT_TRUE(quads().empty());
}

}  // namespace
