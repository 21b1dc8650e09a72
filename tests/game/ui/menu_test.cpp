// The main menu: its states and layouts, which buttons show, what each press does (sound, page,
// signal), the sub-screen pages, the repaint timer and what a repaint draws.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/qtimer.h"
#include "game/display/game_stock.h"
#include "game/media/surface.h"
#include "game/profile/game_profile.h"
#include "game/sound/game_sound.h"
#include "game/toolkit/buttons.h"
#include "game/toolkit/painter.h"
#include "game/ui/menu_widget.h"
#include "tests/game/ui/ui_fixture.h"

namespace {

// Points inside each button's rectangle at the design size, in both layouts.
const QPoint kStartPress(400, 260);
// Options spans 358 to 450 on the title screen and 293 to 385 in the panel over a game, so 370
// hits it in both.
const QPoint kOptionsPress(400, 370);
// Help spans 468 to 560 on the title screen and 403 to 495 in the panel, so 480 hits it in both.
const QPoint kHelpPress(400, 480);
// On the title screen this point also lies in Levels, which spans 568 to 660 and takes the press
// when the menu is freshly built.
const QPoint kLowestPress(400, 580);  // continue, resume and next on the title screen

class MenuTest : public UiFixture {
  protected:
    // A menu as the scene makes it, with the pack's current level set first.
    MenuWidget* build(int level) {
        // The level has to be set first because a newly made menu already shows Start or Continue
        // according to it.
        gameProfile->currentPlayer()->currentLevelPackInfo()->level = level;
        // The new menu is made before reset deletes the old one. Pointers to the old menu or its
        // buttons must not be kept across a call.
        menu.reset(new MenuWidget(nullptr));
        menu->initGraphics();
        // Start sends 15, Next 8 and Resume 10. Each is connected to a slot of the same number, so
        // the log reads "slot 15" and so on.
        for (int signal : {15, 8, 10}) {
            QObject::connectSignalSlot(menu.get(), signal, &receiver, signal);
        }
        events.clear();
        return menu.get();
    }
    void press(const QPoint& p) { pressMenu(menu.get(), p); }
    // The design y of each button (start, options, help, continue, resume, next), or -1 when
    // hidden.
    std::vector<int> buttonTops() const {
        // A hidden button keeps its place, so its y alone would not tell that it is hidden; -1
        // puts visibility and position into one comparable list.
        std::vector<int> tops;
        for (const QButton* b : buttons()) {
            tops.push_back(b->isVisible() ? b->y() : -1);
        }
        return tops;
    }
    // The order fixes the meaning of each position in the expected lists. Levels is not among them
    // and is checked on its own.
    std::vector<const QButton*> buttons() const {
        return {menu->startButton,    menu->optionsButton, menu->helpButton,
                menu->continueButton, menu->resumeButton,  menu->nextButton};
    }

    std::unique_ptr<MenuWidget> menu;
};

TEST_F(MenuTest, ConstructionLeavesTheMenuInactiveIdleAndOnTheMainPage) {
    struct Case {
        int level;
        bool continueShown;
    };
    // Level 1 means nothing is won yet, 2 is the least progress that brings Continue, and 50 is
    // the last level of the pack.
    for (const Case c : {Case{1, false}, Case{2, true}, Case{50, true}}) {
        build(c.level);
        EXPECT_FALSE(menu->isActive());
        EXPECT_TRUE(menu->isIdleState());
        EXPECT_FALSE(menu->isShowingSubWidget());
        EXPECT_FALSE(menu->repaintTimer->isActive());
        EXPECT_EQ(menu->repaintTimer->interval, 50);
        EXPECT_EQ(menu->continueButton->isVisible(), c.continueShown) << "level " << c.level;
        // Start is for a new player only: with progress the way in is the map.
        EXPECT_EQ(menu->startButton->isVisible(), !c.continueShown) << "level " << c.level;
        EXPECT_TRUE(menu->levelsButton->isVisible());
        EXPECT_FALSE(menu->resumeButton->isVisible());
        EXPECT_FALSE(menu->nextButton->isVisible());
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(MenuTest, TheTitleScreenLayout) {
    build(5);
    EXPECT_EQ(menu->geometory(), QRect(362, 248, 300, 400));
    // Hidden buttons are measured too: all six share one column from 387 to 639, whichever of them
    // show.
    for (const QButton* b : buttons()) {
        EXPECT_EQ(b->x(), 387);
        EXPECT_EQ(b->width(), 252);
        EXPECT_EQ(b->height(), 92);
    }
    // The tops are 110 apart and the buttons 92 high, which leaves gaps of 18. Levels continues
    // the column at 468 + 110 = 568.
    EXPECT_EQ(buttonTops(), (std::vector<int>{-1, 358, 468, 248, -1, -1}))
        << "Continue in Start's place";
    EXPECT_EQ(menu->levelsButton->geometory(), QRect(387, 568, 252, 92));
    // Setting a state does not leave the title layout by itself, so Resume and Next take the 568
    // place here and 503 once a game has been started.
    menu->setMenuState(MenuWidget::GamePaused);
    EXPECT_EQ(menu->resumeButton->y(), 568);
    menu->setMenuState(MenuWidget::AfterResult);
    EXPECT_EQ(menu->nextButton->y(), 568);
}

TEST_F(MenuTest, StartLeavesTheTitleScreenBeforeTheSceneIsTold) {
    build(1);
    std::vector<int> topsDuringSlot;
    // The tops are read while the signal is being delivered. Reading them after the press could
    // not tell whether the layout changed before or after the scene was told.
    receiver.onSlot = [&](int) { topsDuringSlot = buttonTops(); };
    press(kStartPress);
    EXPECT_EQ(events, (std::vector<std::string>{"sound id=2", "slot 15"}));
    EXPECT_FALSE(menu->isIdleState());
    // In the panel over a game Start is hidden and the column moves up: Options from 358 to 293
    // and Help from 468 to 403.
    EXPECT_EQ(topsDuringSlot, (std::vector<int>{-1, 293, 403, -1, -1, -1}));
    EXPECT_EQ(menu->geometory(), QRect(362, 248, 300, 400));
    EXPECT_EQ(menu->startButton->y(), 268) << "hidden but still placed";

    menu->setMenuState(MenuWidget::GamePaused);
    EXPECT_EQ(buttonTops(), (std::vector<int>{-1, 293, 403, -1, 503, -1}));
    menu->setMenuState(MenuWidget::AfterResult);
    EXPECT_EQ(buttonTops(), (std::vector<int>{-1, 293, 403, -1, -1, 503}));
    // Continue sits 10 lower than Resume and Next do in this layout, at 513 and not 503.
    menu->setMenuState(MenuWidget::ContinueOffered);
    EXPECT_EQ(buttonTops(), (std::vector<int>{-1, 293, 403, 513, -1, -1}));
}

TEST_F(MenuTest, MenuStatesShowExactlyOneOfTheLowestButtons) {
    struct Case {
        int state;
        bool continueShown, resumeShown, nextShown;
    };
    const Case cases[] = {
        {1, true, false, false}, {2, false, true, false}, {3, false, false, true},
        {0, false, true, false}, {4, false, true, false}, {-1, false, true, false},
    };
    for (const Case& c : cases) {
        build(1);
        // Resume shows before each case, so states 1 and 3 have to hide it, while 0, 4 and -1 must
        // end with it still showing.
        menu->setMenuState(MenuWidget::GamePaused);
        menu->setMenuState(static_cast<MenuWidget::MenuState>(c.state));
        EXPECT_EQ(menu->continueButton->isVisible(), c.continueShown) << "state " << c.state;
        EXPECT_EQ(menu->resumeButton->isVisible(), c.resumeShown) << "state " << c.state;
        EXPECT_EQ(menu->nextButton->isVisible(), c.nextShown) << "state " << c.state;
        EXPECT_TRUE(menu->startButton->isVisible()) << "state " << c.state;
        EXPECT_TRUE(menu->optionsButton->isVisible()) << "state " << c.state;
        EXPECT_TRUE(menu->helpButton->isVisible()) << "state " << c.state;
    }
}

TEST_F(MenuTest, ShowIdleStateBringsBackTheTitleScreenWithContinue) {
    build(1);
    press(kStartPress);
    menu->setMenuState(MenuWidget::AfterResult);
    // Next was showing in the panel layout, so this call has to hide it, bring Start back and move
    // Options and Help down again to 358 and 468.
    menu->showIdleState();
    EXPECT_TRUE(menu->isIdleState());
    EXPECT_EQ(buttonTops(), (std::vector<int>{248, 358, 468, -1, -1, -1}))
        << "Start, not Continue, before any level is won";
    EXPECT_TRUE(menu->levelsButton->isVisible());
}

// Presses on the title screen: at level 1 Start plays, later Continue takes its place; Continue and
// Levels open the map.
TEST_F(MenuTest, TitleScreenPresses) {
    struct Case {
        const char* name;
        int level;
        QPoint press;
        std::vector<std::string> events;
        bool idleAfter;
        int pageAfter;
    };
    // Pages 0, 1, 2 and 10 are the main page, options, map and help. The last two points just
    // miss: 352 falls in the gap between 340 and 358, and x 386 is one unit left of the column.
    const Case cases[] = {
        {"start", 1, kStartPress, {"sound id=2", "slot 15"}, false, 0},
        {"continue", 5, kStartPress, {"sound id=2", "menu active=0 idle=1 page=2"}, true, 2},
        {"options", 5, kOptionsPress, {"sound id=2"}, true, 1},
        {"help", 5, kHelpPress, {"sound id=2"}, true, 10},
        {"levels", 5, kLowestPress, {"sound id=2", "menu active=0 idle=1 page=2"}, true, 2},
        {"levels for a new player",
         1,
         kLowestPress,
         {"sound id=2", "menu active=0 idle=1 page=2"},
         true,
         2},
        {"a finished pack",
         51,
         kStartPress,
         {"sound id=2", "menu active=0 idle=1 page=2"},
         true,
         2},
        {"between buttons", 5, QPoint(400, 352), {}, true, 0},
        {"beside the column", 5, QPoint(386, 260), {}, true, 0},
    };
    for (const Case& c : cases) {
        build(c.level);
        // The counter is static and outlives each menu, so it is set back before every press to
        // make all cases expect the same sound, id=2.
        GameSound::sm_rotation = 0;
        press(c.press);
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_EQ(menu->isIdleState(), c.idleAfter) << c.name;
        EXPECT_EQ(menu->currentPage, c.pageAfter) << c.name;
    }
}

TEST_F(MenuTest, ResumeLeavesTheTitleLayoutAndSignalsTen) {
    build(5);
    menu->setMenuState(MenuWidget::GamePaused);
    std::vector<int> topsDuringSlot;
    // As with Start, the slot records the layout at the moment of the signal: the menu must
    // already have left the title screen by then.
    receiver.onSlot = [&](int) { topsDuringSlot = buttonTops(); };
    press(kLowestPress);
    EXPECT_EQ(events, (std::vector<std::string>{"sound id=2", "slot 10"}));
    EXPECT_FALSE(menu->isIdleState());
    EXPECT_EQ(topsDuringSlot, (std::vector<int>{-1, 293, 403, -1, 503, -1}));
}

TEST_F(MenuTest, NextSignalsEightAndChangesNothingElse) {
    build(5);
    menu->setMenuState(MenuWidget::AfterResult);
    press(kLowestPress);
    EXPECT_EQ(events, (std::vector<std::string>{"sound id=2", "slot 8"}));
    // Unlike Start and Resume, Next leaves the title layout as it was, with its own button still
    // at 568.
    EXPECT_TRUE(menu->isIdleState());
    EXPECT_EQ(buttonTops(), (std::vector<int>{-1, 358, 468, -1, -1, 568}));
}

TEST_F(MenuTest, SubScreensKeepPressesAwayFromTheMainButtons) {
    build(5);
    press(kHelpPress);
    ASSERT_EQ(menu->currentPage, 10);
    EXPECT_TRUE(menu->isShowingSubWidget());
    // The help screen's back button lies over Continue: the press goes back to the main page only.
    events.clear();
    GameSound::sm_rotation = 0;
    // The point also lies within Levels, 387 to 639 across and 568 to 660 down. A press that fell
    // through would open the map, giving page 2 and a second log entry.
    press(QPoint(450, 600));
    EXPECT_EQ(menu->currentPage, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"sound id=2"}));
    EXPECT_TRUE(menu->isIdleState());

    press(kOptionsPress);
    ASSERT_EQ(menu->currentPage, 1);
    events.clear();
    // On the main page this point is Continue, which would open the map, so staying on page 1
    // shows that the press did not reach it.
    press(kStartPress);
    EXPECT_EQ(menu->currentPage, 1);
    EXPECT_TRUE(menu->isIdleState());

    // No button pressed in these tests leads to page 5, yet it too counts as a sub-screen and must
    // keep the main buttons out of reach.
    menu->setCurrentIndex(5);
    EXPECT_TRUE(menu->isShowingSubWidget());
    for (const QPoint& p : {kStartPress, kOptionsPress, kHelpPress, kLowestPress}) {
        press(p);
    }
    EXPECT_EQ(menu->currentPage, 5);
    EXPECT_TRUE(menu->isIdleState());
    // Sounds are allowed here; what must not appear is an entry that begins with "slot", meaning
    // that a signal got out to the scene.
    for (const std::string& e : events) {
        EXPECT_EQ(e.rfind("slot", 0), std::string::npos) << e;
    }
}

TEST_F(MenuTest, TheRepaintTimerRunsExactlyWhileTheMenuIsActive) {
    build(1);
    const QPixmap& background = gameStock->menuBackground;
    menu->activate(true);
    EXPECT_TRUE(menu->repaintTimer->isActive());
    EXPECT_EQ(events, (std::vector<std::string>{"menu active=1 idle=1 page=0"}));
    // The timer is due at 50 ms: after 49 nothing has been drawn, and one more millisecond brings
    // the repaint.
    QTimer::checkAllTimers(49);
    EXPECT_TRUE(quadsOf(background).empty());
    QTimer::checkAllTimers(1);
    EXPECT_EQ(quadsOf(background).size(), 1u) << "the 50 ms repaint drew the title screen";

    press(kStartPress);
    events.clear();
    menu->activate(false);
    EXPECT_FALSE(menu->repaintTimer->isActive());
    EXPECT_EQ(events, (std::vector<std::string>{"menu active=0 idle=0 page=0"}));
    // Sprites from earlier repaints would still be visible, so they are hidden first. Anything
    // visible after the next 100 ms would then come from a timer that had not stopped.
    hideAllSprites();
    QTimer::checkAllTimers(50);
    QTimer::checkAllTimers(50);
    EXPECT_TRUE(visible().empty());

    // The page is chosen while the menu is inactive, and the entry logged on activation must carry
    // it. Idle stays 0 because Start has already left the title screen.
    menu->setCurrentIndex(10);
    events.clear();
    menu->activate(true);
    EXPECT_EQ(events, (std::vector<std::string>{"menu active=1 idle=0 page=10"}));
}

TEST_F(MenuTest, ARepaintShowsTheTitleScreenOrThePanelOverTheGame) {
    build(1);
    const QPixmap& background = gameStock->menuBackground;
    QPainter painter;
    menu->paintIdleState(painter);
    ASSERT_EQ(quadsOf(background).size(), 1u);
    const engine::Rect full = engine::boundsOf(quadsOf(background)[0]);
    EXPECT_FLOAT_EQ(full.width, 1024.0f);
    EXPECT_FLOAT_EQ(full.height, 768.0f);
    // The title screen has the background and no panel; over a game it is the other way round.
    EXPECT_TRUE(quadsOf(*menu->menuPanelImage).empty());
    for (const QButton* b :
         {menu->startButton, menu->optionsButton, menu->helpButton, menu->levelsButton}) {
        EXPECT_EQ(quadsOf(*b->picture).size(), 1u);
    }
    EXPECT_TRUE(quadsOf(*menu->continueButton->picture).empty());
    EXPECT_TRUE(quadsOf(*menu->resumeButton->picture).empty());

    press(kStartPress);
    menu->update();
    EXPECT_TRUE(quadsOf(background).empty());
    ASSERT_EQ(quadsOf(*menu->menuPanelImage).size(), 1u);
    const engine::Rect panel = engine::boundsOf(quadsOf(*menu->menuPanelImage)[0]);
    EXPECT_FLOAT_EQ(panel.x, 362.0f);
    // The engine measures y from the bottom and the design from the top, so the panel's y is
    // turned over: 768 - 120 - 400 = 248.
    EXPECT_FLOAT_EQ(768.0f - panel.y - panel.height, 248.0f);
    EXPECT_FLOAT_EQ(panel.width, 300.0f);
    EXPECT_FLOAT_EQ(panel.height, 400.0f);
    EXPECT_TRUE(quadsOf(*menu->startButton->picture).empty());

    hideAllSprites();
    // Once the menu has left the title screen this call must draw nothing, while update() still
    // draws the panel.
    menu->paintIdleState(painter);
    EXPECT_TRUE(visible().empty()) << "nothing over a running game";

    menu->setCurrentIndex(10);
    // On a sub-screen the repaint must leave out both the panel and the main page's buttons.
    menu->update();
    EXPECT_TRUE(quadsOf(*menu->menuPanelImage).empty());
    EXPECT_TRUE(quadsOf(*menu->optionsButton->picture).empty());
}

}  // namespace
