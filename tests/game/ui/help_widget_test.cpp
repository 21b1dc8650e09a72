// The help screen inside the menu: where it and its buttons sit, what each of its two pages draws,
// page turning with the page button, and the back button's return to the menu's main page.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/display/game_stock.h"
#include "game/media/surface.h"
#include "game/toolkit/buttons.h"
#include "game/toolkit/painter.h"
#include "game/ui/help_widget.h"
#include "game/ui/menu_widget.h"
#include "tests/game/ui/ui_fixture.h"

namespace {

// Compared with the drawn texts as whole strings, so spacing and punctuation have to match the
// help screen exactly.
const char* const kHowToPlayTitle = "How to play :";
const char* const kTargetsTitle = "Targets :";
const char* const kJokerText =
    "This fruit is a special one, it can be used as a place holder for any fruit.";
const char* const kFallText =
    "Fall targets are not supposed to be filled. Instead, fall items appear on the field, they "
    "can't be connected into chains, you have to let them reach to the most bottom line of the "
    "field. Once a fall item reach there, it disappears with corresponding target.";

class HelpWidgetTest : public UiFixture {
  protected:
    // The menu owns the help screen, and help is a plain pointer into it. Each test starts on the
    // help page with an empty event list, so sounds counted later come from the test's own
    // presses.
    HelpWidgetTest() : menu(new MenuWidget(nullptr)), help(menu->helpWidget) {
        menu->initGraphics();
        menu->setCurrentIndex(MenuWidget::HelpPage);
        events.clear();
    }
    // Presses go through the menu rather than straight to the help screen, so the menu's passing
    // on of presses is tested too.
    void press(const QPoint& p) { pressMenu(menu.get(), p); }
    // The texts a full repaint of the menu shows.
    std::vector<std::string> shownTexts() {
        menu->update();
        return texts();
    }
    bool shows(const std::string& text) {
        const std::vector<std::string> all = shownTexts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    int soundsPlayed() const {
        // Searching backwards from position 0 can match only at the start, so this counts events
        // beginning with "sound".
        return static_cast<int>(std::count_if(
            events.begin(), events.end(), [](const auto& e) { return e.rfind("sound", 0) == 0; }));
    }

    // Must stay above help: members are initialised in declaration order, and help is read from
    // the menu.
    std::unique_ptr<MenuWidget> menu;
    HelpWidget* help;
};

TEST_F(HelpWidgetTest, TheScreenAndItsButtonsAtTheDesignSize) {
    struct Case {
        const char* name;
        const QWidget* widget;
        QRect rect;
    };
    // The buttons are given in the same coordinates as the screen, not relative to it: the page
    // button ends at 848 + 62 = 910, inside the screen's right edge at 924.
    const Case cases[] = {
        {"screen", help, QRect(100, 110, 824, 540)},
        {"back", help->backButton, QRect(412, 568, 200, 62)},
        {"page", help->pageButton, QRect(848, 126, 62, 62)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.widget->geometry, c.rect) << c.name;
    }
}

TEST_F(HelpWidgetTest, EachPageDrawsItsOwnTextsAndPictures) {
    const std::vector<std::string> first = shownTexts();
    EXPECT_NE(std::find(first.begin(), first.end(), kHowToPlayTitle), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), kJokerText), first.end());
    EXPECT_EQ(std::find(first.begin(), first.end(), kTargetsTitle), first.end());
    for (const QPixmap& item : gameStock->items) {
        EXPECT_EQ(quadsOf(item).size(), 1u);
    }

    // Setting the page directly tests the drawing apart from the page button.
    help->helpPage = HelpWidget::Targets;
    const std::vector<std::string> second = shownTexts();
    EXPECT_NE(std::find(second.begin(), second.end(), kTargetsTitle), second.end());
    EXPECT_NE(std::find(second.begin(), second.end(), kFallText), second.end());
    EXPECT_NE(std::find(second.begin(), second.end(), "7"), second.end());
    EXPECT_EQ(std::find(second.begin(), second.end(), kHowToPlayTitle), second.end());
    for (const QPixmap& item : gameStock->items) {
        // The item pictures drawn for the first page must be gone, so a repaint may not leave old
        // sprites visible.
        EXPECT_TRUE(quadsOf(item).empty());
    }

    // Any other page value draws the frame and the buttons only.
    help->helpPage = 5;
    EXPECT_TRUE(shownTexts().empty());
}

TEST_F(HelpWidgetTest, ThePageButtonTurnsBetweenTheTwoPages) {
    press(centreOf(help->pageButton));
    EXPECT_EQ(help->helpPage, HelpWidget::Targets);
    // The button's own index has to follow the page: 0 on How to play and 1 on Targets.
    EXPECT_EQ(help->pageButton->pageIndex, 1);
    EXPECT_TRUE(shows(kTargetsTitle));
    press(centreOf(help->pageButton));
    EXPECT_EQ(help->helpPage, HelpWidget::HowToPlay);
    EXPECT_EQ(help->pageButton->pageIndex, 0);
    EXPECT_TRUE(shows(kHowToPlayTitle));
    EXPECT_EQ(soundsPlayed(), 2);
    // Turning a help page must not change the menu's page.
    EXPECT_EQ(menu->currentPage, MenuWidget::HelpPage);

    // An unknown page is left alone, but the press still clicks.
    help->helpPage = 5;
    press(centreOf(help->pageButton));
    EXPECT_EQ(help->helpPage, 5);
    EXPECT_EQ(soundsPlayed(), 3);
}

TEST_F(HelpWidgetTest, BackReturnsToTheMainPageAndTheHelpPageIsKept) {
    press(centreOf(help->pageButton));
    press(centreOf(help->backButton));
    EXPECT_EQ(menu->currentPage, MenuWidget::MainPage);
    // One sound for turning the page and one for going back.
    EXPECT_EQ(soundsPlayed(), 2);
    // Opening help again shows the page it was left on.
    menu->setCurrentIndex(MenuWidget::HelpPage);
    EXPECT_TRUE(shows(kTargetsTitle));
}

TEST_F(HelpWidgetTest, APressOnTheBackButtonStillTestsThePageButton) {
    // With the page button laid over the back button, one press does both.
    const QRect back = help->backButton->geometry;
    // Both buttons now cover the same rectangle, so the centre of one is inside the other.
    help->pageButton->setGeometory(back.x(), back.y(), back.width(), back.height());
    press(centreOf(help->backButton));
    EXPECT_EQ(menu->currentPage, MenuWidget::MainPage);
    EXPECT_EQ(help->helpPage, HelpWidget::Targets);
    // Two sounds from one press show that handling goes on to the page button after the back
    // button was hit.
    EXPECT_EQ(soundsPlayed(), 2);
}

TEST_F(HelpWidgetTest, APressElsewhereDoesNothing) {
    // This point is inside the help screen, which spans x 100 to 924 and y 110 to 650, but outside
    // both buttons.
    press(QPoint(300, 300));
    EXPECT_EQ(menu->currentPage, MenuWidget::HelpPage);
    EXPECT_EQ(help->helpPage, HelpWidget::HowToPlay);
    EXPECT_EQ(soundsPlayed(), 0);
}

}  // namespace
