// The menu's screens and the result dialogs on sideways and upright windows: each is drawn as its
// own part at a scale whose text reads (12 px letters, 14 px on a tablet), every control it shows
// is at least 44 x 44 pixels, and all of it lies on the canvas.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/display/screen_layout.h"
#include "game/toolkit/buttons.h"
#include "game/toolkit/painter.h"
#include "game/ui/dialogs.h"
#include "game/ui/help_widget.h"
#include "game/ui/menu_widget.h"
#include "game/ui/option_widget.h"
#include "tests/game/ui/ui_fixture.h"

namespace {

// Both phone and tablet limits come to the same letter size in design units: 12 / 0.66 and 14 /
// 0.77 are each about 18.
struct Window {
    float width, height;
    float smallestTextScale;  // 12 px letters on phones, 14 px on the tablet
};

std::ostream& operator<<(std::ostream& out, const Window& w) {
    return out << w.width << "x" << w.height;
}

constexpr float kFinger = 44.0f;

class ScreenShapesTest : public UiFixture, public ::testing::WithParamInterface<Window> {
  protected:
    // googletest sets the parameter before it makes the fixture, so GetParam() can be used here.
    // The layout is published before the menu is made.
    ScreenShapesTest() {
        layout.arrange(GetParam().width, GetParam().height, QRect(92, 50, 672, 560));
        screenLayout = &layout;
        menu = std::make_unique<MenuWidget>(nullptr);
        menu->initGraphics();
    }
    // The global must not outlive the layout it points to, so it is cleared before the members are
    // destroyed.
    ~ScreenShapesTest() override { screenLayout = nullptr; }

    // The latest repaint's topmost placement of the part.
    PlacedPart shown(LayoutPart part) const {
        // A part can be drawn more than once in a repaint. The list is searched from its end
        // because what is drawn last lies on top.
        const auto& parts = layout.shownParts();
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
            if (it->part == part) {
                return *it;
            }
        }
        // A fatal check cannot be used in a function that returns a value, so the failure is
        // recorded and the test goes on with a default placement.
        ADD_FAILURE() << "the part was not drawn";
        return PlacedPart{};
    }

    // The text of a part drawn at this scale reads, and all of the part lies on the canvas.
    void expectReadableOnCanvas(const PlacedPart& placed) const {
        EXPECT_GE(placed.scale, GetParam().smallestTextScale);
        expectOnCanvas(placed.onCanvas());
    }

    // The far edges get a small allowance for float rounding, while the near edges must not be
    // below zero at all.
    void expectOnCanvas(const CanvasRect& r) const {
        EXPECT_GE(r.x, 0.0f);
        EXPECT_GE(r.y, 0.0f);
        EXPECT_LE(r.x + r.width, layout.canvasWidth() + 0.01f);
        EXPECT_LE(r.y + r.height, layout.canvasHeight() + 0.01f);
    }

    // A control of this design rectangle drawn with the placement is large enough for a finger.
    void expectTouchable(const PlacedPart& placed, const QRect& control, const char* name) const {
        SCOPED_TRACE(name);
        // The scale turns design units into canvas units: at 0.66 a control needs at least 44 /
        // 0.66, about 67 design units, on each side. A side of 92 gives about 61.
        EXPECT_GE(placed.scale * control.width(), kFinger);
        EXPECT_GE(placed.scale * control.height(), kFinger);
        const CanvasPoint corner =
            placed.toCanvas({static_cast<float>(control.x()), static_cast<float>(control.y())});
        expectOnCanvas(
            {corner.x, corner.y, placed.scale * control.width(), placed.scale * control.height()});
    }

    ScreenLayout layout;
    std::unique_ptr<MenuWidget> menu;
};

TEST_P(ScreenShapesTest, TheTitleMenuFillsTheWindowWithButtonsAFingerCanHit) {
    menu->update();
    const PlacedPart placed = shown(LayoutPart::Menu);
    // No text scale is demanded of the title menu; what counts here is that it fits and that its
    // buttons are large enough.
    expectOnCanvas(placed.onCanvas());
    for (const QButton* button : {menu->startButton, menu->optionsButton, menu->helpButton,
                                  menu->levelsButton, menu->dailyButton}) {
        expectTouchable(placed, button->geometry, button->touchName.c_str());
    }
    // The background covers the whole canvas.
    const CanvasRect backdrop = shown(LayoutPart::Backdrop).onCanvas();
    // These checks run the opposite way to those for controls: the background may reach past the
    // canvas but must not leave a strip bare.
    EXPECT_LE(backdrop.x, 0.0f);
    EXPECT_LE(backdrop.y, 0.0f);
    EXPECT_GE(backdrop.x + backdrop.width, layout.canvasWidth());
    EXPECT_GE(backdrop.y + backdrop.height, layout.canvasHeight());
}

TEST_P(ScreenShapesTest, BothHelpPagesReadAndTheirButtonsCanBeHit) {
    menu->setCurrentIndex(MenuWidget::HelpPage);
    HelpWidget* help = menu->helpWidget;
    for (int page : {HelpWidget::HowToPlay, HelpWidget::Targets}) {
        SCOPED_TRACE(page);
        // The page is set directly and not through its button, so a repaint is needed before the
        // new placement can be read.
        help->helpPage = page;
        menu->update();
        const PlacedPart placed = shown(LayoutPart::Menu);
        // The part must be fitted to the help screen's own rectangle; a placement made for the
        // title menu would have another source.
        EXPECT_EQ(placed.source, help->geometry);
        expectReadableOnCanvas(placed);
        expectTouchable(placed, help->backButton->geometry, "back");
        expectTouchable(placed, help->pageButton->geometry, "page");
    }
}

TEST_P(ScreenShapesTest, TheOptionsReadAndTheirSwitchesCanBeHit) {
    menu->setCurrentIndex(MenuWidget::OptionsPage);
    OptionWidget* options = menu->optionWidget;
    menu->update();
    const PlacedPart placed = shown(LayoutPart::Menu);
    EXPECT_EQ(placed.source, options->geometry);
    expectReadableOnCanvas(placed);
    expectTouchable(placed, options->backButton->geometry, "back");
    // All four switches are measured, whichever of each pair is currently on.
    for (const QSwitch* control : {options->soundOnSwitch, options->soundOffSwitch,
                                   options->musicOnSwitch, options->musicOffSwitch}) {
        expectTouchable(placed, control->geometry, control->text.c_str());
    }
}

TEST_P(ScreenShapesTest, AResultDialogReadsAndItsButtonsCanBeHit) {
    // Declared before the dialog that is given its address, so it is destroyed after it.
    GamePanelControl control;
    LevelWinDialog dialog(&control);
    dialog.show();
    {
        // The inner block ends the repaint before the dialog's placement is looked up.
        const ScreenRepaint repaint;
        QPainter painter;
        control.paint(painter);
    }
    const PlacedPart placed = shown(LayoutPart::Dialog);
    EXPECT_EQ(placed.source, dialog.rect);
    expectReadableOnCanvas(placed);
    expectTouchable(placed, dialog.firstButton->rect, "first");
    expectTouchable(placed, dialog.secondButton->rect, "second");
    const QRect& a = dialog.firstButton->rect;
    const QRect& b = dialog.secondButton->rect;
    // Two rectangles are apart when one ends before the other begins in at least one direction, so
    // buttons side by side and buttons stacked both pass. Edges that just touch count as apart.
    const bool apart = a.x() + a.width() <= b.x() || b.x() + b.width() <= a.x() ||
                       a.y() + a.height() <= b.y() || b.y() + b.height() <= a.y();
    EXPECT_TRUE(apart) << "the buttons overlap";
}

// Phones upright and sideways must reach 0.66 and the upright tablet 0.77. At 1024x768, the design
// size, nothing may be shrunk.
INSTANTIATE_TEST_SUITE_P(Windows, ScreenShapesTest,
                         ::testing::Values(Window{390, 844, 0.66f}, Window{360, 780, 0.66f},
                                           Window{768, 1024, 0.77f}, Window{844, 390, 0.66f},
                                           Window{667, 375, 0.66f}, Window{1024, 768, 1.0f}));

}  // namespace
