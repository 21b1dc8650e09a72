// Text through the painter: always white whatever the pen and opacity, the point forms' 400 x 30
// centred box, and the alignment flags of the box forms as the label shows them.
#include <gtest/gtest.h>

#include "game/toolkit/painter.h"
#include "tests/game/toolkit/toolkit_fixture.h"

namespace {

using engine::HAlign;
using engine::VAlign;

// The painter lives as long as one test, so a pen or opacity set early in a test still applies to
// its later draws.
class PainterTextTest : public ToolkitFixture {
  protected:
    QPainter painter;
};

// Both ways of setting a pen are tried, from a bare colour and from a full QPen. The opacity of
// 0.2 stays in force for both draws, yet the labels must report 255.
TEST_F(PainterTextTest, TextIsWhiteWhateverThePen) {
    painter.setPen(QColor(Qt::red));
    painter.setOpacity(0.2);
    painter.drawText(100, 50, "Score");
    painter.setPen(QPen(Qt::black, 3.0));
    painter.drawText(QRect(0, 0, 50, 20), Qt::AlignLeft, "Level");
    const auto shown = labels();
    // Nothing is hidden between the two draws, so each text must have a label of its own.
    ASSERT_EQ(shown.size(), 2u);
    for (const engine::TextLabel* label : shown) {
        EXPECT_EQ(label->colour(), (engine::Rgb{255, 255, 255})) << label->string();
        EXPECT_EQ(label->opacity(), 255) << label->string();
    }
}

// The box has its top left corner at the given point and is not centred on it. The label's
// position is the middle of the box with y counted upwards: x is 100 + 400 / 2 = 300, and y is 768
// - 50 - 30 / 2 = 703.
TEST_F(PainterTextTest, PointFormsCentreInA400By30Box) {
    painter.drawText(100, 50, "a");
    painter.drawText(QPoint(100, 50), "b");
    const auto shown = labels();
    ASSERT_EQ(shown.size(), 2u);
    for (const engine::TextLabel* label : shown) {
        EXPECT_EQ(label->dimensions(), (engine::Size{400, 30})) << label->string();
        EXPECT_EQ(label->position(), (engine::Vec2{300, 703})) << label->string();
        EXPECT_EQ(label->horizontalAlignment(), HAlign::Center) << label->string();
        EXPECT_EQ(label->verticalAlignment(), VAlign::Center) << label->string();
    }
}

TEST_F(PainterTextTest, FlagsChooseTheAlignment) {
    struct Case {
        int flags;
        HAlign h;
        VAlign v;
    };
    // Left is bit 0x1 and right 0x2, top is 0x20 and bottom 0x40. When both bits of an axis are
    // set, left and top win, and an axis with neither is centred. 132 is 0x84, which has none of
    // these bits, while 36 is 0x24 and so contains the top bit.
    const Case cases[] = {
        {0, HAlign::Center, VAlign::Center},  {0x1, HAlign::Left, VAlign::Center},
        {0x2, HAlign::Right, VAlign::Center}, {0x3, HAlign::Left, VAlign::Center},
        {0x20, HAlign::Center, VAlign::Top},  {0x40, HAlign::Center, VAlign::Bottom},
        {0x60, HAlign::Center, VAlign::Top},  {132, HAlign::Center, VAlign::Center},
        {36, HAlign::Center, VAlign::Top},    {0x42, HAlign::Right, VAlign::Bottom},
    };
    for (const Case& c : cases) {
        for (bool rectForm : {false, true}) {
            // Clears the label of the previous pass, so that exactly one is left to inspect.
            hideAllSprites();
            // Four different numbers make a write to any field show up in the comparison below.
            QRect bounding(1, 2, 3, 4);
            if (rectForm) {
                painter.drawText(QRect(10, 20, 200, 40), c.flags, "x", &bounding);
            } else {
                painter.drawText(10, 20, 200, 40, c.flags, "x", &bounding);
            }
            const auto shown = labels();
            ASSERT_EQ(shown.size(), 1u) << c.flags;
            EXPECT_EQ(shown[0]->horizontalAlignment(), c.h) << c.flags;
            EXPECT_EQ(shown[0]->verticalAlignment(), c.v) << c.flags;
            EXPECT_EQ(shown[0]->dimensions(), (engine::Size{200, 40})) << c.flags;
            // The middle of the box again: 10 + 200 / 2 = 110 and 768 - 20 - 40 / 2 = 728.
            EXPECT_EQ(shown[0]->position(), (engine::Vec2{110, 728})) << c.flags;
            EXPECT_EQ(bounding, QRect(1, 2, 3, 4)) << "the bounding rectangle is not written";
        }
    }
}

TEST_F(PainterTextTest, CoreCodesMapToTheLabelsAlignment) {
    struct Case {
        int code;
        HAlign h;
        VAlign v;
    };
    // These codes are not the flags of drawText: 0 means left or top here, whereas flags of 0
    // centre the text.
    const Case cases[] = {{0, HAlign::Left, VAlign::Top},
                          {1, HAlign::Center, VAlign::Center},
                          {2, HAlign::Right, VAlign::Bottom}};
    for (const Case& c : cases) {
        hideAllSprites();
        painter.drawTextCore("x", QPoint(0, 0), QSize(100, 20), c.code, c.code);
        const auto shown = labels();
        ASSERT_EQ(shown.size(), 1u) << c.code;
        EXPECT_EQ(shown[0]->horizontalAlignment(), c.h) << c.code;
        EXPECT_EQ(shown[0]->verticalAlignment(), c.v) << c.code;
        EXPECT_EQ(shown[0]->string(), "x");
    }
}

}  // namespace
