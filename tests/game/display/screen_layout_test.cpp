// The screen layout over the window shapes players use: cells big enough for a finger, heads-up
// parts legible, on the window and clear of the board and of each other, and touches mapped back
// to the design point they were aimed at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "game/display/screen_layout.h"

namespace {

constexpr float kDesignCell = 56.0f;
constexpr float kPauseSide = 54.0f;

struct WindowCase {
    float width, height;
    float cellGoal;  // window pixels
    float hudGoal;   // the heads-up parts' scale in window pixels per design pixel
};

// Phones sideways and upright, a tablet upright, the design's own window and a desktop screen.
const WindowCase kWindows[] = {
    {844, 390, 36, 0.66f},  {667, 375, 34, 0.66f},  {390, 844, 30, 0.66f},   {360, 780, 28, 0.66f},
    {768, 1024, 56, 0.77f}, {1024, 768, 56, 0.77f}, {1920, 1080, 56, 0.77f},
};

// The level's field: twelve by ten cells, and a smaller eight by eight one in the middle.
const QRect kFields[] = {QRect(92, 50, 672, 560), QRect(204, 106, 448, 448)};

// The heads-up parts a level shows (the one-line text hint has no text to show yet).
const LayoutPart kHud[] = {LayoutPart::TimeBar, LayoutPart::ClockBar, LayoutPart::Counters,
                           LayoutPart::Targets, LayoutPart::ToolBar,  LayoutPart::Pause};

bool overlap(const CanvasRect& a, const CanvasRect& b) {
    // Half a pixel of shared edge is rounding, not overlap.
    constexpr float kSlack = 0.5f;
    return a.x + a.width > b.x + kSlack && b.x + b.width > a.x + kSlack &&
           a.y + a.height > b.y + kSlack && b.y + b.height > a.y + kSlack;
}

// The playfield's repaint: the backdrop, the heads-up parts and the board become touch targets.
void repaintPlayfield(ScreenLayout& layout) {
    layout.beginRepaint();
    layout.use(LayoutPart::Backdrop);
    for (LayoutPart part : kHud) {
        layout.use(part);
    }
    layout.use(LayoutPart::Board);
    layout.endRepaint();
}

CanvasPoint centreOf(const CanvasRect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

void expectNear(const CanvasPoint& got, const CanvasPoint& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
}

TEST(ScreenLayoutTest, EveryWindowShapeGivesFingerSizedCellsAndLegibleParts) {
    for (const QRect& field : kFields) {
        for (const WindowCase& c : kWindows) {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " field "
                                            << field.width() / 56 << "x" << field.height() / 56);
            ScreenLayout layout;
            layout.arrange(c.width, c.height, field);
            const float k = layout.windowScale();
            const float cell = kDesignCell * layout.placementOf(LayoutPart::Board).scale * k;
            const float hud = layout.placementOf(LayoutPart::Counters).scale * k;
            const float pause = kPauseSide * layout.placementOf(LayoutPart::Pause).scale * k;
            std::printf("%4.0fx%-4.0f field %dx%d: cell %.1f px, hud scale %.3f, pause %.1f px\n",
                        c.width, c.height, field.width() / 56, field.height() / 56, cell, hud,
                        pause);
            EXPECT_GE(cell, c.cellGoal);
            EXPECT_GE(hud, c.hudGoal);
            EXPECT_GE(pause, 44.0f);
            EXPECT_LE(layout.canvasWidth() * k, c.width + 0.5f);
            EXPECT_LE(layout.canvasHeight() * k, c.height + 0.5f);

            const CanvasRect board = layout.placementOf(LayoutPart::Board).onCanvas();
            for (LayoutPart part : kHud) {
                SCOPED_TRACE(testing::Message() << "part " << static_cast<int>(part));
                const CanvasRect r = layout.placementOf(part).onCanvas();
                EXPECT_GE(r.x, 0.0f);
                EXPECT_GE(r.y, 0.0f);
                EXPECT_LE(r.x + r.width, layout.canvasWidth());
                EXPECT_LE(r.y + r.height, layout.canvasHeight());
                // The design's own window keeps the art as it was drawn, parts over the field's
                // margin included.
                if (layout.shape() == LayoutShape::Design) {
                    continue;
                }
                EXPECT_FALSE(overlap(r, board));
                for (LayoutPart other : kHud) {
                    if (other != part) {
                        EXPECT_FALSE(overlap(r, layout.placementOf(other).onCanvas()))
                            << "with part " << static_cast<int>(other);
                    }
                }
            }
        }
    }
}

TEST(ScreenLayoutTest, ACellPressAndADragOffTheBoardStayOnTheBoard) {
    for (const QRect& field : kFields) {
        for (const WindowCase& c : kWindows) {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " field "
                                            << field.width() / 56 << "x" << field.height() / 56);
            ScreenLayout layout;
            layout.arrange(c.width, c.height, field);
            repaintPlayfield(layout);
            const PlacedPart board = layout.placementOf(LayoutPart::Board);
            for (int x = field.x(); x < field.x() + field.width(); x += 56) {
                for (int y = field.y(); y < field.y() + field.height(); y += 56) {
                    const CanvasPoint centre{x + 28.0f, y + 28.0f};
                    expectNear(layout.touchToDesign(board.toCanvas(centre), true), centre);
                    layout.endTouch();
                }
            }
            // Pressed on the first cell, dragged past the board's right edge onto the heads-up
            // parts: the drag still reads as board coordinates beyond the field.
            const CanvasPoint first{field.x() + 28.0f, field.y() + 28.0f};
            layout.touchToDesign(board.toCanvas(first), true);
            const CanvasRect onCanvas = board.onCanvas();
            const CanvasPoint outside{
                std::min(layout.canvasWidth() - 1, onCanvas.x + onCanvas.width + 40),
                onCanvas.y + onCanvas.height / 2};
            expectNear(layout.touchToDesign(outside, false), board.toDesign(outside));
            layout.endTouch();
        }
    }
}

// A finger holding a chain while the phone turns upright goes on over the cells where they are
// drawn now.
TEST(ScreenLayoutTest, AHeldTouchFollowsTheBoardAcrossATurn) {
    ScreenLayout layout;
    layout.arrange(844, 390, kFields[0]);
    repaintPlayfield(layout);
    const CanvasPoint first{92 + 28, 50 + 28};
    const CanvasPoint next{92 + 56 + 28, 50 + 56 + 28};
    layout.touchToDesign(layout.placementOf(LayoutPart::Board).toCanvas(first), true);
    layout.arrange(390, 844, kFields[0]);
    repaintPlayfield(layout);
    expectNear(layout.touchToDesign(layout.placementOf(LayoutPart::Board).toCanvas(next), false),
               next);
    layout.endTouch();
}

// What a script or a bot aims at by its design point is what the game reads back: the heads-up
// parts' centres, and a point no part holds (a button drawn over the whole screen).
TEST(ScreenLayoutTest, DesignPointsComeBackFromWhereTheyAreShown) {
    const CanvasPoint aims[] = {{939, 622}, {86, 265},  {75, 540}, {935, 520},
                                {512, 690}, {700, 580}, {30, 740}};
    for (const QRect& field : kFields) {
        for (const WindowCase& c : kWindows) {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " field "
                                            << field.width() / 56 << "x" << field.height() / 56);
            ScreenLayout layout;
            layout.arrange(c.width, c.height, field);
            repaintPlayfield(layout);
            for (const CanvasPoint& aim : aims) {
                SCOPED_TRACE(testing::Message() << "at " << aim.x << "," << aim.y);
                const PlacedPart part = layout.designPart(aim);
                expectNear(layout.designToCanvas(aim), part.toCanvas(aim));
                expectNear(layout.touchToDesign(layout.designToCanvas(aim), true), aim);
                // The rest of the touch goes through the same part.
                const CanvasPoint moved{aim.x + 80, aim.y - 60};
                expectNear(layout.touchToDesign(part.toCanvas(moved), false), moved);
                layout.endTouch();
            }
            for (LayoutPart hudPart : kHud) {
                const CanvasPoint aim = centreOf(layout.placementOf(hudPart).onCanvas());
                const CanvasPoint design = layout.placementOf(hudPart).toDesign(aim);
                expectNear(layout.designToCanvas(design), aim);
            }
        }
    }
}

}  // namespace
