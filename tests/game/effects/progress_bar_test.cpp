// The progress bar: its start values, the max and value rules with and without grow max, and the
// bottom-up reveal of the fill picture.
#include <gtest/gtest.h>

#include "game/effects/progress_bar.h"
#include "tests/game/display/stock_fixture.h"

namespace {

class ProgressBarTest : public StockFixture {
  protected:
    ProgressBarTest() {
        buildStock(true);
        hideAllSprites();
    }
};

TEST_F(ProgressBarTest, NewBarIsHiddenEmptyAndBlue) {
    scaler->rescale(800, 600);
    ProgressBar bar(QRect(954, 60, 40, 630));
    EXPECT_EQ(bar.max, 100.0);
    EXPECT_EQ(bar.value, 0.0);
    EXPECT_FALSE(bar.growMax);
    EXPECT_FALSE(bar.visible);
    EXPECT_EQ(bar.rect, QRect(954, 60, 40, 630));
    EXPECT_EQ(bar.upSpeed, 0);
    EXPECT_EQ(bar.speed, 0);
    EXPECT_EQ(bar.previousValue, 0);
    EXPECT_EQ(bar.brush.color(), QColor(Qt::blue));
    EXPECT_EQ(bar.brush.style(), 1);
    EXPECT_FALSE(bar.brushPixmap.hasImage());
    EXPECT_EQ(bar.brushPixmap.width(), 31);
    EXPECT_EQ(bar.brushPixmap.height(), 1);
    QPainter painter;
    bar.paint(painter);
    EXPECT_TRUE(quads().empty());
}

enum class Call { SetValue, SetMax };

struct RuleCase {
    const char* what;
    bool growMax;
    double max, value;  // before the call
    Call call;
    double argument;
    double expectedMax, expectedValue;
};

const RuleCase kRules[] = {
    {"value above max is clamped", false, 100, 0, Call::SetValue, 150, 100, 100},
    {"value above max grows max", true, 100, 0, Call::SetValue, 150, 150, 150},
    {"value within max", false, 100, 10, Call::SetValue, 60, 100, 60},
    {"negative value is kept", false, 100, 10, Call::SetValue, -5, 100, -5},
    {"lower max lowers the value", false, 100, 80, Call::SetMax, 50, 50, 50},
    {"lower max under grow max is raised to the value", true, 100, 80, Call::SetMax, 50, 80, 80},
    {"higher max keeps the value", false, 100, 80, Call::SetMax, 200, 200, 80},
};

TEST_F(ProgressBarTest, SetValueAndSetMaxKeepTheValueWithinMax) {
    for (const RuleCase& c : kRules) {
        ProgressBar bar(QRect(0, 0, 40, 200));
        bar.growMax = c.growMax;
        bar.max = c.max;
        bar.value = c.value;
        if (c.call == Call::SetValue) {
            bar.setValue(c.argument);
        } else {
            bar.setMax(c.argument);
        }
        EXPECT_EQ(bar.max, c.expectedMax) << c.what;
        EXPECT_EQ(bar.value, c.expectedValue) << c.what;
    }
}

TEST_F(ProgressBarTest, SetValueRecordsThePreviousValueAndTheRisingSpeed) {
    ProgressBar bar(QRect(0, 0, 40, 200));
    bar.setUpSpeed(25);
    bar.setValue(10.7);
    EXPECT_EQ(bar.previousValue, 0);
    EXPECT_EQ(bar.speed, 25);
    bar.setValue(5);
    EXPECT_EQ(bar.previousValue, 10);
    EXPECT_EQ(bar.speed, 0);
    // The same value again changes nothing.
    bar.setValue(5);
    EXPECT_EQ(bar.previousValue, 10);
}

struct PaintCase {
    double max, value;
    int cut;  // -1: background only
};

// The background is 40 x 200, the fill 41 x 200.
const PaintCase kPaints[] = {
    {100, 25, 150}, {100, 50, 100}, {100, 100, 0}, {100, 33.3, 133},
    {150, 75, 100}, {100, 0, -1},   {100, -5, -1},
};

TEST_F(ProgressBarTest, PaintRevealsTheFillFromTheBottomUp) {
    const QPixmap& background = *gameStock->getImage(9);
    const QPixmap& fill = *gameStock->getImage(8);
    for (const PaintCase& c : kPaints) {
        SCOPED_TRACE(testing::Message() << c.value << " of " << c.max);
        hideAllSprites();
        ProgressBar bar(QRect(954, 60, 40, 630));
        bar.max = c.max;
        bar.value = c.value;
        bar.show();
        QPainter painter;
        bar.paint(painter);
        const auto shown = quads();
        ASSERT_EQ(shown.size(), c.cut < 0 ? 1u : 2u);
        EXPECT_EQ(shown[0].texture, textureOf(background));
        expectRect(designRectOf(shown[0]), 954, 60, 40, 200);
        if (c.cut < 0) {
            continue;
        }
        EXPECT_EQ(shown[1].texture, textureOf(fill));
        // The fill is one pixel wider than the bar: it is drawn at the bar's width.
        expectRect(designRectOf(shown[1]), 954, 60 + c.cut, 40, 200 - c.cut);
        EXPECT_FLOAT_EQ(shown[1].source.y, c.cut);
        EXPECT_FLOAT_EQ(shown[1].source.height, 200 - c.cut);
    }
}

struct FitCase {
    QRect rect;
    int width, height;  // drawn size of the 40 x 200 background
    int fillWidth;      // of the 41 x 200 fill
};

// The pictures keep their own size inside a larger bar and shrink to a smaller one: the score
// bar's pictures end at its rectangle instead of running on under the pause button.
const FitCase kFits[] = {
    {QRect(954, 60, 40, 630), 40, 200, 40},
    {QRect(931, 428, 30, 186), 30, 186, 30},
    {QRect(10, 20, 50, 150), 40, 150, 41},
};

TEST_F(ProgressBarTest, PicturesStayInsideTheBarsRectangle) {
    const QPixmap& fill = *gameStock->getImage(8);
    for (const FitCase& c : kFits) {
        SCOPED_TRACE(testing::Message() << c.rect.width() << " x " << c.rect.height());
        hideAllSprites();
        ProgressBar bar(c.rect);
        bar.setValue(50);
        bar.show();
        QPainter painter;
        bar.paint(painter);
        const auto shown = quads();
        ASSERT_EQ(shown.size(), 2u);
        expectRect(designRectOf(shown[0]), c.rect.x(), c.rect.y(), c.width, c.height);
        const int cut = c.height / 2;
        expectRect(designRectOf(shown[1]), c.rect.x(), c.rect.y() + cut, c.fillWidth,
                   c.height - cut);
        // The whole lower half of the fill picture is drawn, however small the bar.
        EXPECT_FLOAT_EQ(shown[1].source.y, fill.height() / 2);
        EXPECT_FLOAT_EQ(shown[1].source.height, fill.height() / 2);
    }
}

// The time gauge and the score bar draw the same two pictures in every frame: both show, each
// with its frame.
TEST_F(ProgressBarTest, TwoBarsInOneRepaintBothShowFramed) {
    const QPixmap& background = *gameStock->getImage(9);
    const QPixmap& fill = *gameStock->getImage(8);
    ProgressBar time(QRect(954, 60, 40, 630));
    ProgressBar score(QRect(931, 428, 30, 186));
    time.setValue(100);
    score.setValue(50);
    time.show();
    score.show();
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        hideAllSprites();
        QPainter painter;
        time.paint(painter);
        score.paint(painter);
        int backgrounds = 0;
        int fills = 0;
        for (const auto& quad : quads()) {
            const DesignRect r = designRectOf(quad);
            const bool timeBar = r.x == 954;
            EXPECT_TRUE(timeBar || r.x == 931) << r.x;
            if (quad.texture == textureOf(background)) {
                ++backgrounds;
                EXPECT_EQ(r.y, timeBar ? 60 : 428);
            } else if (quad.texture == textureOf(fill)) {
                ++fills;
                EXPECT_EQ(r.y, timeBar ? 60 : 428 + 93);
            }
        }
        EXPECT_EQ(backgrounds, 2);
        EXPECT_EQ(fills, 2);
    }
}

TEST_F(ProgressBarTest, HideStopsDrawing) {
    ProgressBar bar(QRect(0, 0, 40, 200));
    bar.show();
    bar.setValue(50);
    bar.hide();
    QPainter painter;
    bar.paint(painter);
    EXPECT_TRUE(quads().empty());
}

}  // namespace
