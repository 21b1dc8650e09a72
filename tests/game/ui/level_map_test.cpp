// The level map: on every window shape its buttons are large enough for a finger, named for
// scripts and the level to play next is in view; a drag scrolls without playing, a tap plays an
// open level and not a locked one, and the back button returns to the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "game/core/qtimer.h"
#include "game/core/signal_ids.h"
#include "game/display/screen_layout.h"
#include "game/media/touch_targets.h"
#include "game/profile/game_profile.h"
#include "game/toolkit/buttons.h"
#include "game/toolkit/painter.h"
#include "game/ui/level_map.h"
#include "game/ui/map_progress.h"
#include "game/ui/menu_widget.h"
#include "tests/game/ui/ui_fixture.h"

namespace {

// Compared with target widths and heights, which are in the same units as the canvas size, so this
// is a size on the real window and not in design units.
constexpr float kFinger = 44.0f;

struct Window {
    float width, height;
};

// googletest prints a parameter with this operator, so a failed case is listed as 844x390 and not
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const Window& w) {
    return out << w.width << "x" << w.height;
}

class LevelMapTest : public UiFixture {
  protected:
    // The layout is arranged and published through the global screenLayout before the menu is
    // made, and the level record is filled in before the map opens, so that both are in place when
    // they are read.
    void build(float width, float height, int nextLevel) {
        layout.arrange(width, height, QRect(92, 50, 672, 560));
        screenLayout = &layout;
        LevelPackInfo* record = gameProfile->currentPlayer()->currentLevelPackInfo();
        // A nextLevel of 51 stands for the finished pack: the call below then covers levels 1 to
        // 50. With 1 it is passed 0.
        record->level = nextLevel;
        // As a store that holds this level opens: every level before it won with a star.
        record->levels.assumeWonUpTo(nextLevel - 1);
        menu = std::make_unique<MenuWidget>(nullptr);
        menu->initGraphics();
        // Each signal is forwarded under its own number, so the tests can look for "slot 15" when
        // a level starts and "slot 16" when the daily is asked for.
        QObject::connectSignalSlot(menu.get(), signal_id::kMenuStart, &receiver,
                                   signal_id::kMenuStart);
        QObject::connectSignalSlot(menu.get(), signal_id::kMenuDaily, &receiver,
                                   signal_id::kMenuDaily);
        menu->openMap();
        menu->update();
        // Whatever was logged while the menu was set up is dropped, so a test sees just what its
        // own input causes.
        events.clear();
    }
    // The global points at a member of this fixture. This body runs before the members are
    // destroyed, so the pointer is already null when the menu and then the layout go away.
    ~LevelMapTest() override { screenLayout = nullptr; }

    // Gives the first target of that name, or nullptr when none is shown. The pointer is to the
    // list's own entry, so use it before another repaint can change the list.
    const TouchTarget* target(const std::string& name) const {
        for (const TouchTarget& t : shownTouchTargets()) {
            if (t.name == name) {
                return &t;
            }
        }
        return nullptr;
    }

    // Just the position is filled in; the handler an event is passed to tells whether it is a
    // press, a move or a release.
    static QMouseEvent at(const QPoint& p) {
        QMouseEvent event;
        event.x = p.x();
        event.y = p.y();
        return event;
    }
    // Both halves fall on the same point with no move between them, which is what sets a tap apart
    // from a drag.
    void tap(const QPoint& p) {
        menu->mousePressEvent(at(p));
        menu->mouseReleaseEvent(at(p));
    }
    QPoint centreOfLevel(int level) const { return menu->levelMap->levelRect(level).center(); }

    ScreenLayout layout;
    std::unique_ptr<MenuWidget> menu;
};

class LevelMapShapes : public LevelMapTest, public ::testing::WithParamInterface<Window> {};

TEST_P(LevelMapShapes, EveryButtonShownIsAFingerWideAndTheNextLevelIsInView) {
    // The first level, one in the middle, the last of the pack and the first after it. Each pass
    // builds a new menu for the same window.
    for (int next : {1, 30, 50, 51}) {
        SCOPED_TRACE(next);
        build(GetParam().width, GetParam().height, next);
        int levels = 0;
        for (const TouchTarget& t : shownTouchTargets()) {
            SCOPED_TRACE(t.name);
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: "level-30" adds 1 and "map-back" adds 0.
            levels += t.name.rfind("level-", 0) == 0 ? 1 : 0;
            EXPECT_GE(t.width, kFinger);
            EXPECT_GE(t.height, kFinger);
            EXPECT_GE(t.x, 0.0f);
            EXPECT_GE(t.y, 0.0f);
            // The small allowance absorbs float rounding where a button ends exactly at the canvas
            // edge.
            EXPECT_LE(t.x + t.width, layout.canvasWidth() + 0.01f);
            EXPECT_LE(t.y + t.height, layout.canvasHeight() + 0.01f);
        }
        EXPECT_GE(levels, 8) << "too few levels in view";
        EXPECT_NE(target("map-back"), nullptr);
        EXPECT_NE(target("map-daily"), nullptr);
        // Past the pack the next is the first level after it.
        EXPECT_NE(target("level-" + std::to_string(next)), nullptr)
            << "the level to play next is not in view";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, LevelMapShapes,
                         ::testing::Values(Window{844, 390}, Window{667, 375}, Window{390, 844},
                                           Window{360, 780}, Window{768, 1024}, Window{1024, 768},
                                           Window{1280, 800}));

TEST_F(LevelMapTest, ADragScrollsAndCoastsWithoutPlaying) {
    build(390, 844, 1);
    ASSERT_EQ(menu->levelMap->scroll(), 0);
    const QPoint from = centreOfLevel(9);
    menu->mousePressEvent(at(from));
    // Twelve moves of 10 units each take the finger 120 units up, and the release comes at the
    // last of these points.
    for (int dy = 10; dy <= 120; dy += 10) {
        menu->mouseMoveEvent(at(QPoint(from.x(), from.y() - dy)));
    }
    menu->mouseReleaseEvent(at(QPoint(from.x(), from.y() - 120)));
    const int afterDrag = menu->levelMap->scroll();
    // The map must follow nearly all of the 120 units; the bound leaves 20 to spare.
    EXPECT_GE(afterDrag, 100);
    // One tick is delivered by hand, so the coasting after the release is seen without waiting for
    // the timer.
    menu->timerEvent(menu->repaintTimer);
    EXPECT_GT(menu->levelMap->scroll(), afterDrag) << "no momentum";
    EXPECT_TRUE(events.empty() || events == std::vector<std::string>{}) << events.front();
    EXPECT_EQ(menu->currentPage, MenuWidget::MapPage);
}

TEST_F(LevelMapTest, ATapPlaysAnOpenLevelAndNotALockedOne) {
    // Levels 1 to 6 are won and 7 is open, so 8 is the first locked level and 50 the last one of
    // the pack.
    build(1024, 768, 7);
    struct Case {
        int level;
        bool plays;
    } const cases[] = {{1, true}, {6, true}, {7, true}, {8, false}, {50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A tap that plays leaves the map for the main page, so the map is opened again for each
        // case.
        menu->openMap();
        menu->busy = 0;
        events.clear();
        tap(centreOfLevel(c.level));
        // The log is searched and not compared whole, since a tap may log other entries, such as a
        // sound, beside the signal.
        const bool played = std::find(events.begin(), events.end(), "slot 15") != events.end();
        EXPECT_EQ(played, c.plays);
        if (c.plays) {
            // Tapping a level already won must choose that level: a tap on 1 gives 1, not 7, the
            // next to play.
            EXPECT_EQ(menu->chosenLevel, c.level);
            EXPECT_EQ(menu->currentPage, MenuWidget::MainPage);
        } else {
            EXPECT_EQ(menu->currentPage, MenuWidget::MapPage);
        }
    }
}

TEST_F(LevelMapTest, AfterThePackTheNextLevelPlaysAndThoseAfterItAreLocked) {
    build(1024, 768, 51);
    gameProfile->beyond.recordWin(51, 2, 300);
    // The win was recorded after the map had been built, so the map is opened and repainted before
    // its buttons are looked up.
    menu->openMap();
    menu->update();
    EXPECT_EQ(map_progress::nextLevel(), 52);
    EXPECT_EQ(map_progress::stars(51), 2);
    // With 52 next, levels 53, 54 and 55 are shown although they are locked.
    EXPECT_EQ(map_progress::shownLevels(), 55);
    struct Case {
        int level;
        bool plays;
    } const cases[] = {{50, true}, {51, true}, {52, true}, {53, false}, {55, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_NE(target("level-" + std::to_string(c.level)), nullptr);
        menu->openMap();
        events.clear();
        tap(centreOfLevel(c.level));
        const bool played = std::find(events.begin(), events.end(), "slot 15") != events.end();
        EXPECT_EQ(played, c.plays);
    }
    EXPECT_EQ(target("level-56"), nullptr);
}

TEST_F(LevelMapTest, DailyOnTheMapAndOnTheTitleSaysWhereItCameFrom) {
    build(390, 844, 3);
    const auto dailyAsked = [this] { return std::count(events.begin(), events.end(), "slot 16"); };
    tap(menu->levelMap->dailyRect().center());
    EXPECT_EQ(dailyAsked(), 1);
    EXPECT_TRUE(menu->dailyFromMap);
    EXPECT_EQ(menu->currentPage, MenuWidget::MainPage);
    menu->showIdleState();
    events.clear();
    tap(menu->dailyButton->geometory().center());
    EXPECT_EQ(dailyAsked(), 1);
    // The press on the title must clear the flag that the press on the map set, or the daily would
    // seem to come from the map again.
    EXPECT_FALSE(menu->dailyFromMap);
}

TEST_F(LevelMapTest, BackReturnsToTheTitleAndAFinishedPackShowsEveryLevelWon) {
    build(844, 390, 51);
    for (int level = 1; level <= 50; ++level) {
        EXPECT_EQ(map_progress::stars(level), 1);
        EXPECT_TRUE(map_progress::unlocked(level));
    }
    const TouchTarget* back = target("map-back");
    ASSERT_NE(back, nullptr);
    // Touch targets are in canvas units but the mouse handlers take design units, so the button's
    // centre is converted back through the placement of the map's panel before the tap.
    const PlacedPart placed = layout.placementOf(LayoutPart::Menu, menu->levelMap->panelRect());
    const CanvasPoint design =
        placed.toDesign({back->x + back->width / 2, back->y + back->height / 2});
    tap(QPoint(static_cast<int>(design.x), static_cast<int>(design.y)));
    EXPECT_EQ(menu->currentPage, MenuWidget::MainPage);
    EXPECT_TRUE(menu->isIdleState());
    // With levels won, the title offers Continue in place of Start.
    EXPECT_TRUE(menu->continueButton->isVisible());
    EXPECT_FALSE(menu->startButton->isVisible());
}

}  // namespace
