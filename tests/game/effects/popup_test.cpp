// Floating popups: lifetimes and delays, movement and fading, the kind pictures, the popup
// operations' boxes and list order, and a picture popup's fresh depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/text_label.h"
#include "game/board/iscene.h"
#include "game/effects/base_item.h"
#include "tests/game/display/stock_fixture.h"

namespace {

// Shared base of the popup tests. Popups are made either through an IScene, which keeps them in
// its popups list, or directly as items a test owns, and are then stepped with advance() and drawn
// with paint().
class PopupTest : public StockFixture {
  protected:
    // The member board is constructed before this body runs, so a scene already exists when the
    // stock is built. Hiding the sprites leaves quads() and texts() to report just what a test
    // paints itself.
    PopupTest() {
        buildStock(true);
        hideAllSprites();
    }

    // The cast is unchecked, so it is valid only for an item whose isPixmapItem() is false.
    static TextItem* text(BaseItem* item) { return static_cast<TextItem*>(item); }

    IScene board;
};

// Constructing a scene overwrites the global scene pointer, and destroying one clears it instead
// of putting the earlier scene back. That is why the pointer ends as null although board is still
// alive.
TEST_F(PopupTest, SceneConstructionPublishesAndDestructionWithdraws) {
    EXPECT_EQ(scene, &board);
    {
        IScene other;
        // Leaves a popup in the list, so the destructor is exercised on a scene that isn't empty.
        other.createScorePopup(0, 0, 1, false);
        EXPECT_EQ(scene, &other);
    }
    EXPECT_EQ(scene, nullptr);
}

TEST_F(PopupTest, ScorePopupRisesOnePixelPerTickAndEndsAtTheTwentyFirstAdvance) {
    board.createScorePopup(100, 200, 7, false);
    ASSERT_EQ(board.popups.size(), 1u);
    BaseItem* item = board.popups[0];
    ASSERT_FALSE(item->isPixmapItem());
    const TextItem& t = *text(item);
    EXPECT_EQ(t.box, QRect(100, 200, 56, 56));
    EXPECT_EQ(t.text, "7");
    EXPECT_EQ(t.flags, 0x84);
    EXPECT_EQ(t.colour, QColor(Qt::white));
    EXPECT_EQ(t.opacity, 1.0);
    EXPECT_EQ(t.delay, 0);
    EXPECT_EQ(t.lifetime, 20);
    EXPECT_EQ(t.dx, 0);
    EXPECT_EQ(t.dy, -1);
    EXPECT_EQ(t.kind, TextItem::PlainText);

    // Nineteen of the twenty live ticks: y goes from 200 to 181 and a twentieth of the opacity is
    // left, so the label is still there to be painted. The twentieth advance still reports alive
    // and the next one ends the popup.
    for (int i = 0; i < 19; ++i) {
        ASSERT_TRUE(item->advance()) << i;
    }
    QPainter painter;
    item->paint(painter);
    const auto shown = texts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].label->string(), "7");
    expectRect(designRectOf(shown[0]), 100, 181, 56, 56);
    EXPECT_TRUE(item->advance());
    EXPECT_FALSE(item->advance());
}

// The box size is taken from the scale at creation, while the position is used as given. At 800 x
// 600, 56 * 600 / 768 is 43.75 and the box gets 43. The popup made before the rescale keeps its
// 56.
TEST_F(PopupTest, ScorePopupBoxFollowsTheItemSize) {
    board.createScorePopup(10, 20, 12, false);
    scaler->rescale(800, 600);
    board.createScorePopup(10, 20, -3, false);
    EXPECT_EQ(text(board.popups[0])->box, QRect(10, 20, 56, 56));
    EXPECT_EQ(text(board.popups[1])->box, QRect(10, 20, 43, 43));
    EXPECT_EQ(text(board.popups[1])->text, "-3");
}

// In each row alive is the delay plus the lifetime, with negatives counted as zero: delay 10 and
// lifetime 5 give 15. Picture rows have delay 0 because PixmapItem is constructed without one.
struct LifeCase {
    bool pixmap;
    int delay;
    int lifetime;
    int alive;  // advances that report alive before the ending one
};

const LifeCase kLives[] = {
    {false, 0, 0, 0},
    {false, 0, 1, 1},
    {false, 0, 20, 20},
    {false, 10, 5, 15},
    {false, 2, 16, 18},
    // A negative delay counts as none.
    {false, -3, 4, 4},
    {true, 0, 0, 0},
    {true, 0, 3, 3},
    {true, 0, -2, 0},
};

TEST_F(PopupTest, ItemsWaitTheirDelayThenMoveAndFadeUntilTheLifetimeEnds) {
    for (const LifeCase& c : kLives) {
        SCOPED_TRACE(testing::Message() << (c.pixmap ? "pixmap" : "text") << " delay " << c.delay
                                        << " lifetime " << c.lifetime);
        BaseItem* item;
        if (c.pixmap) {
            item = new PixmapItem(10, 20, 3, -2, gameStock->clock, c.lifetime);
        } else {
            item = new TextItem(QRect(10, 20, 50, 40), "x", 0, QFont(), QColor(Qt::red), 0.6,
                                c.delay, c.lifetime, 3, -2, TextItem::PlainText);
        }
        // Read from the item because only the text constructor is passed an opacity; the expected
        // fade is then a share of whatever the item began with.
        const double start = item->opacity;
        const int wait = std::max(c.delay, 0);
        for (int k = 1; k <= c.alive; ++k) {
            ASSERT_TRUE(item->advance()) << "advance " << k;
            const int moves = std::max(k - wait, 0);
            const int x = c.pixmap ? static_cast<PixmapItem*>(item)->x : text(item)->box.x();
            const int y = c.pixmap ? static_cast<PixmapItem*>(item)->y : text(item)->box.y();
            EXPECT_EQ(x, 10 + 3 * moves) << "advance " << k;
            EXPECT_EQ(y, 20 - 2 * moves) << "advance " << k;
            // The division is sound because rows with a zero or negative lifetime have alive 0 and
            // never enter this loop.
            EXPECT_NEAR(item->opacity, start - moves * start / c.lifetime, 1e-12);
        }
        EXPECT_FALSE(item->advance());
        // A lifetime of zero or less has no meaningful step, so those rows check only that the
        // first advance ends the item.
        if (c.lifetime > 0) {
            EXPECT_EQ(item->fadeStep, start / c.lifetime);
            EXPECT_NEAR(item->opacity, 0.0, 1e-12);
        }
        // The item was never handed to a scene, so the test owns it.
        delete item;
    }
}

// One row per text kind, with the expected picture rectangle in design pixels. Kind 7 matches no
// named kind and is expected to behave like plain text.
struct KindCase {
    int kind;
    int image;  // stock picture behind the text, -1 for none
    float x, y, w, h;
    bool textShown;
};

// The box is (100, 200, 81, 61): its halves are 40 and 30. The pictures are 64 x 64 files, drawn
// at the size their offsets centre on the box.
const KindCase kKinds[] = {
    {TextItem::PlainText, -1, 0, 0, 0, 0, true},
    {TextItem::Bubble, 2, 119, 209, 42, 42, true},
    {TextItem::Star, 3, 80, 173, 120, 114, false},
    {TextItem::Balloon, 6, 95, 165, 90, 130, true},
    {7, -1, 0, 0, 0, 0, true},
};

// The items are painted without being advanced, so the opacity left on the painter is exactly the
// 0.4 they were built with.
TEST_F(PopupTest, TextKindsDrawTheirPictureAndTextExceptTheStar) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        hideAllSprites();
        TextItem item(QRect(100, 200, 81, 61), "Hi", 0x84, QFont(), QColor(Qt::yellow), 0.4, 0, 10,
                      0, 0, c.kind);
        QPainter painter;
        item.paint(painter);
        EXPECT_DOUBLE_EQ(painter.opacity(), 0.4);
        const auto pictures = quads();
        if (c.image < 0) {
            EXPECT_TRUE(pictures.empty());
        } else {
            const QPixmap& expected = *gameStock->getImage(c.image);
            ASSERT_EQ(pictures.size(), 1u);
            EXPECT_EQ(pictures[0].texture, textureOf(expected));
            // The box centre is (140, 230) and each picture is placed half its drawn size up and
            // left of it. Bubble: 140 - 21 = 119 and 230 - 21 = 209; Balloon: 140 - 45 = 95 and
            // 230 - 65 = 165.
            expectRect(designRectOf(pictures[0]), c.x, c.y, c.w, c.h);
            // The picture's centre is the box's centre, give or take the odd pixel.
            EXPECT_NEAR(c.x + c.w / 2, 100 + 40, 1.0);
        }
        const auto labels = texts();
        ASSERT_EQ(labels.size(), c.textShown ? 1u : 0u);
        if (c.textShown) {
            EXPECT_EQ(labels[0].label->string(), "Hi");
        }
    }
}

// Half the box is subtracted from the point: 512 - 125 = 387 and 384 - 20 = 364. The numeric
// arguments all differ, so two of them swapped on the way to the item would show.
TEST_F(PopupTest, PointPopupIsAPlainTextInA250By40BoxCentredOnThePoint) {
    QFont font;
    font.setWeight(40);
    board.createStaticPopup(QPoint(512, 384), "Level", 0x21, font, QColor(Qt::green), 0.8, 3, 25, 1,
                            -2, false);
    ASSERT_EQ(board.popups.size(), 1u);
    const TextItem& t = *text(board.popups[0]);
    EXPECT_EQ(t.box, QRect(387, 364, 250, 40));
    EXPECT_EQ(t.kind, TextItem::PlainText);
    EXPECT_EQ(t.text, "Level");
    EXPECT_EQ(t.flags, 0x21);
    EXPECT_EQ(t.font.weight(), 40);
    EXPECT_EQ(t.colour, QColor(Qt::green));
    EXPECT_EQ(t.opacity, 0.8);
    EXPECT_EQ(t.delay, 3);
    EXPECT_EQ(t.lifetime, 25);
    EXPECT_EQ(t.dx, 1);
    EXPECT_EQ(t.dy, -2);
}

enum class Op { Pixmap, Box, Point, Score };

// A row is one creation call on an empty or one-popup list; index is 0 at the front and 1 behind
// an existing popup.
struct OrderCase {
    Op op;
    bool atFront;
    bool listHasOne;
    size_t index;  // where the new popup lands
};

const OrderCase kOrders[] = {
    {Op::Pixmap, true, false, 0}, {Op::Pixmap, true, true, 0}, {Op::Pixmap, false, true, 1},
    {Op::Box, true, false, 0},    {Op::Box, true, true, 0},    {Op::Box, false, true, 1},
    {Op::Point, true, false, 0},  {Op::Point, true, true, 0},  {Op::Point, false, true, 1},
    {Op::Score, true, true, 0},   {Op::Score, false, true, 1},
};

TEST_F(PopupTest, AtFrontPutsTheNewPopupFirstOtherwiseLast) {
    for (const OrderCase& c : kOrders) {
        SCOPED_TRACE(testing::Message() << "op " << static_cast<int>(c.op) << " front " << c.atFront
                                        << " one " << c.listHasOne);
        // A new scene per row keeps popups of earlier rows from shifting the index.
        IScene s;
        if (c.listHasOne) {
            s.createScorePopup(0, 0, 99, false);
        }
        // Null for an empty list, in which case the comparison below only requires that the new
        // slot holds a popup.
        const BaseItem* existing = s.popups.empty() ? nullptr : s.popups[0];
        switch (c.op) {
            case Op::Pixmap:
                s.createPixmapPopup(0, 0, 1, 1, gameStock->clock, 20, c.atFront);
                break;
            case Op::Box:
                s.createStaticPopup(QRect(0, 0, 9, 9), "b", 0, QFont(), QColor(), 1.0, 0, 5, 0, 0,
                                    c.atFront, TextItem::Bubble);
                break;
            case Op::Point:
                s.createStaticPopup(QPoint(50, 50), "p", 0, QFont(), QColor(), 1.0, 0, 5, 0, 0,
                                    c.atFront);
                break;
            case Op::Score:
                s.createScorePopup(5, 5, 1, c.atFront);
                break;
        }
        ASSERT_EQ(s.popups.size(), c.listHasOne ? 2u : 1u);
        EXPECT_NE(s.popups[c.index], existing);
        // The popup already in the list is a text, so for the picture row this also tells the new
        // item from the old one.
        EXPECT_EQ(s.popups[c.index]->isPixmapItem(), c.op == Op::Pixmap);
    }
}

// Two of four ticks move the popup from (300, 310) to (304, 312) and halve its opacity. The
// painter ends at 0.5, yet the quad must stay at 255: the fade isn't applied to the picture.
TEST_F(PopupTest, PicturePopupTakesAFreshDepthAndKeepsFullOpacity) {
    const QPixmap& clock = gameStock->clock;
    const QPixmap& panel = *gameStock->getImage(7);
    board.createPixmapPopup(300, 310, 2, 1, clock, 4, false);
    BaseItem* popup = board.popups[0];
    ASSERT_TRUE(popup->isPixmapItem());
    ASSERT_TRUE(popup->advance());
    ASSERT_TRUE(popup->advance());

    hideAllSprites();
    QPainter painter;
    // The clock is drawn first, beneath the panel, so that the popup has an older place in the
    // depth order to leave.
    painter.drawPixmap(0, 0, clock);
    painter.drawPixmap(50, 50, panel);
    popup->paint(painter);
    EXPECT_DOUBLE_EQ(painter.opacity(), 0.5);

    const auto shown = quads();
    // Three draws give two quads, because the popup's draw moves the clock's existing sprite
    // instead of adding another. It now comes after the panel, at the popup's position.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].texture, textureOf(panel));
    EXPECT_EQ(shown[1].texture, textureOf(clock));
    expectRect(designRectOf(shown[1]), 304, 312, 58, 58);
    EXPECT_EQ(shown[1].opacity, 255);
}

}  // namespace
