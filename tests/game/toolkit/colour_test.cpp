// QColor's byte layout (red in the low byte), the red-blue swap of its 0xAARRGGBB constructor and
// of QImage::fill, the constant colour table, qRgb, and the pen, brush and painter defaults.
#include <gtest/gtest.h>

#include "game/toolkit/colour.h"
#include "game/toolkit/painter.h"
#include "game/toolkit/pixmap.h"

namespace {

struct Rgba {
    int r, g, b, a;
};

// Builds the expected value from the highest byte down as alpha, blue, green, red, so opaque red
// is 0xff0000ff. The casts come before the shifts because 255 shifted left by 24 does not fit a
// signed int.
uint32_t stored(const Rgba& c) {
    return (static_cast<uint32_t>(c.a) << 24) | (static_cast<uint32_t>(c.b) << 16) |
           (static_cast<uint32_t>(c.g) << 8) | static_cast<uint32_t>(c.r);
}

TEST(QColorTest, GlobalColourTable) {
    // A row's position is the numeric value of its Qt::GlobalColor, so the rows must not be
    // reordered.
    const Rgba table[] = {
        {255, 255, 255, 255}, {0, 0, 0, 255},     {255, 0, 0, 255},     {0, 255, 0, 255},
        {0, 0, 255, 255},     {255, 255, 0, 255}, {160, 160, 164, 255}, {128, 128, 128, 255},
        {0, 255, 255, 255},   {255, 0, 255, 255},
    };
    for (int i = 0; i < 10; ++i) {
        const QColor c(static_cast<Qt::GlobalColor>(i));
        EXPECT_EQ(c.colorValue(), stored(table[i])) << "colour " << i;
        EXPECT_EQ(c.red(), table[i].r) << "colour " << i;
        EXPECT_EQ(c.blue(), table[i].b) << "colour " << i;
    }
    // A number past either end of the table gives 0, the same value as a default colour: black
    // with zero alpha.
    EXPECT_EQ(QColor(static_cast<Qt::GlobalColor>(10)).colorValue(), 0u);
    EXPECT_EQ(QColor(static_cast<Qt::GlobalColor>(-1)).colorValue(), 0u);
    EXPECT_EQ(QColor().colorValue(), 0u);
}

TEST(QColorTest, ArgbConstructorSwapsRedAndBlue) {
    struct Case {
        unsigned int argb;
        uint32_t value;
    };
    // Only the highest and lowest colour bytes trade places. In 0xff112233 the 11 and the 33 swap
    // while 22 and the alpha stay, and a pure green comes out unchanged.
    const Case cases[] = {
        {0xff112233u, 0xff332211u},
        {0x80ff0000u, 0x800000ffu},
        {0x000000ffu, 0x00ff0000u},
        {0x0000ff00u, 0x0000ff00u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QColor(c.argb).colorValue(), c.value) << std::hex << c.argb;
    }
    // The accessors undo the swap: red() returns the 0x11 that was written in the red place of the
    // argument.
    const QColor c(0x80112233u);
    EXPECT_EQ(c.red(), 0x11);
    EXPECT_EQ(c.green(), 0x22);
    EXPECT_EQ(c.blue(), 0x33);
    EXPECT_EQ(c.alpha(), 0x80);
}

TEST(QColorTest, QRgbIsOpaqueArgbForTheColourConstructor) {
    // The result has red in the high colour byte, the reverse of the stored layout. The
    // constructor's swap then brings it in line with the constant colours.
    EXPECT_EQ(qRgb(1, 2, 3), 0xff010203u);
    EXPECT_EQ(QColor(qRgb(255, 0, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor(qRgb(160, 160, 164)), QColor(Qt::gray));
}

TEST(QColorTest, SetAlphaReplacesOnlyTheAlphaByte) {
    QColor c(Qt::yellow);
    c.setAlpha(0x7f);
    // Yellow is stored as 0xff00ffff, and only its top byte changes.
    EXPECT_EQ(c.colorValue(), 0x7f00ffffu);
}

TEST(StyleValuesTest, PenBrushAndFontDefaults) {
    // The default pen is white with width 0, while the default brush is black, so the two do not
    // share a default colour.
    const QPen pen;
    EXPECT_EQ(pen.color(), QColor(Qt::white));
    EXPECT_EQ(pen.width(), 0.0);
    EXPECT_EQ(pen.style(), 1);
    const QPen wide(Qt::green, 2.5);
    EXPECT_EQ(wide.color(), QColor(Qt::green));
    EXPECT_EQ(wide.width(), 2.5);
    EXPECT_EQ(wide.style(), 1);

    // Both the plain and the style constructor give an opaque black non-brush.
    for (const QBrush& none : {QBrush(), QBrush(Qt::SolidPattern)}) {
        EXPECT_EQ(none.color(), QColor(Qt::black));
        EXPECT_EQ(none.style(), 0);
    }
    // Only a brush made from a colour gets style 1.
    const QBrush solid(QColor(Qt::red));
    EXPECT_EQ(solid.color(), QColor(Qt::red));
    EXPECT_EQ(solid.style(), 1);

    QFont font;
    EXPECT_EQ(font.weight(), 16);
    font.setWeight(40);
    EXPECT_EQ(font.weight(), 40);
}

TEST(StyleValuesTest, PainterStateFromColours) {
    QPainter painter;
    EXPECT_EQ(painter.opacity(), 1.0);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::white));
    EXPECT_EQ(painter.pen().width(), 0.0);
    EXPECT_EQ(painter.brush().color(), QColor(Qt::black));
    EXPECT_EQ(painter.brush().style(), 0);
    EXPECT_EQ(painter.font().weight(), 16);

    // Setting a pen by colour gives it width 1, unlike the default pen's 0, so a colour alone
    // changes the width as well.
    painter.setPen(QColor(Qt::cyan));
    EXPECT_EQ(painter.pen().color(), QColor(Qt::cyan));
    EXPECT_EQ(painter.pen().width(), 1.0);
    EXPECT_EQ(painter.pen().style(), 1);
    // The brush likewise goes from style 0 to 1 when it is set by colour.
    painter.setBrush(QColor(Qt::magenta));
    EXPECT_EQ(painter.brush().color(), QColor(Qt::magenta));
    EXPECT_EQ(painter.brush().style(), 1);
}

TEST(QImageTest, FillStoresTheSwappedColour) {
    QImage image(8, 4, QImage::Format_ARGB32);
    EXPECT_EQ(image.width(), 8);
    EXPECT_EQ(image.height(), 4);
    // Before any fill the image already reports black, so filled() is what tells an untouched
    // image from one filled with black.
    EXPECT_EQ(image.color(), QColor(Qt::black));
    EXPECT_EQ(image.filled(), 0);
    EXPECT_FALSE(image.pixmap().hasImage());

    // The argument is read as 0xAARRGGBB, where the low byte is blue. It passes through the same
    // swap as the colour constructor and is stored as 0xffff0000.
    image.fill(0xff0000ffu);
    EXPECT_EQ(image.color(), QColor(Qt::blue));
    EXPECT_EQ(image.filled(), 1);
    // Scaling returns a copy with the old width and colour; the requested 100 x 100 has no effect
    // on the width.
    const QImage copy = image.scaled(100, 100);
    EXPECT_EQ(copy.width(), 8);
    EXPECT_EQ(copy.color(), QColor(Qt::blue));
}

}  // namespace
