// The game widget: start-up on the title screen, pointer routing between the menu and the board,
// the title-screen question, the music signal and the profile saved at destruction.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/audio/recording_audio_player.h"
#include "engine/core/engine.h"
#include "game/core/qtimer.h"
#include "game/profile/game_profile.h"
#include "game/scene/game_scene.h"
#include "game/sound/game_sound.h"
#include "game/ui/menu_widget.h"
#include "tests/game/app/widget_fixture.h"

namespace {

// The title screen's Start button (menu at y 248, buttons 252 x 92 at x 387).
const QPoint kStart(513, 294);
// A point on the board that no menu button covers.
const QPoint kBoard(150, 120);

// The digit must follow a slash or the start of the name and run straight into the extension, so
// "music/3.mp3" matches while "music/13.mp3" and "music/6.mp3" do not.
bool isTrackName(const std::string& name) {
    return std::regex_search(name, std::regex("(^|/)[1-5]\\.mp3$"));
}

// Sets only the type and position; the other fields keep their defaults.
QMouseEvent mouse(int type, const QPoint& p) {
    QMouseEvent event;
    event.type = type;
    event.x = p.x();
    event.y = p.y();
    return event;
}

class GameWidgetTest : public WidgetFixture {
  protected:
    // Lets the board latch every pointer event it is given.
    void unblockBoard() {
        // While this is nonzero the board drops presses and drags but still follows the hover
        // point, so a routing check would fail even when the event had arrived.
        gameScene->inputBlocked = 0;
        gameScene->paintingFlag = 0;
    }
};

TEST_F(GameWidgetTest, OpensOnTheTitleScreenWithMusic) {
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(gameScene, nullptr);
    EXPECT_TRUE(gameScene->menu->isActive());
    EXPECT_TRUE(widget->isShowingMenu());
    EXPECT_EQ(GameWidget::resourcePath, "");
    const auto tracks = musicStarted();
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_TRUE(isTrackName(tracks[0])) << tracks[0];
}

// One row: the values forced onto the menu and whether the title screen should then count as
// showing.
struct MenuCase {
    int busy;
    int page;
    bool showing;
};

TEST_F(GameWidgetTest, TitleScreenShowsOnlyWhenIdleOnTheMainPage) {
    const MenuCase cases[] = {
        {0, MenuWidget::MainPage, true},     {1, MenuWidget::MainPage, false},
        {0, MenuWidget::OptionsPage, false}, {0, MenuWidget::HelpPage, false},
        {1, MenuWidget::HelpPage, false},
    };
    // Each row sets both values, so no row depends on what the one before it left.
    for (const MenuCase& c : cases) {
        gameScene->menu->busy = c.busy;
        gameScene->menu->setCurrentIndex(c.page);
        EXPECT_EQ(widget->isShowingMenu(), c.showing) << "busy " << c.busy << " page " << c.page;
    }
}

// One row: the menu state and whether a pointer event should get past it to the board.
struct RouteCase {
    bool menuActive;
    int page;
    bool reachesBoard;
};

// With the menu inactive on its main page every event reaches the board; an active menu or a
// shown sub-screen keeps all of them from it.
TEST_F(GameWidgetTest, PointerEventsReachTheBoardOnlyWithoutTheMenu) {
    const RouteCase cases[] = {
        {false, MenuWidget::MainPage, true},
        {true, MenuWidget::MainPage, false},
        {false, MenuWidget::OptionsPage, false},
        {true, MenuWidget::HelpPage, false},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << c.menuActive << " page " << c.page);
        gameScene->menu->activate(c.menuActive);
        gameScene->menu->setCurrentIndex(c.page);
        unblockBoard();
        // Nothing consumes the latched points here, so they outlive a row. Without this reset the
        // first row's (150, 120) would still be there when the second row expects null points.
        gameScene->pressPoint = gameScene->dragPoint = gameScene->releasePoint = QPoint();
        gameScene->hoverPoint = QPoint();
        const QPoint expected = c.reachesBoard ? kBoard : QPoint();

        widget->processMouseEvent(mouse(QMouseEvent::Press, kBoard));
        EXPECT_EQ(gameScene->pressPoint, expected);
        widget->processMouseEvent(mouse(QMouseEvent::Move, kBoard));
        // A move sets both the drag point and the hover point, so both must stay null when the
        // menu keeps the event.
        EXPECT_EQ(gameScene->dragPoint, expected);
        EXPECT_EQ(gameScene->hoverPoint, expected);
        widget->processMouseEvent(mouse(QMouseEvent::Release, kBoard));
        EXPECT_EQ(gameScene->releasePoint, expected);
    }
}

TEST_F(GameWidgetTest, OnlyAPressReachesTheActiveMenu) {
    ASSERT_TRUE(gameScene->menu->isActive());
    // The move and release come first because the press below closes the menu, after which they
    // would no longer test an active one.
    widget->processMouseEvent(mouse(QMouseEvent::Move, kStart));
    widget->processMouseEvent(mouse(QMouseEvent::Release, kStart));
    EXPECT_TRUE(gameScene->menu->isActive()) << "a move or release worked the Start button";
    EXPECT_EQ(gameScene->levelNumber, 0);

    widget->processMouseEvent(mouse(QMouseEvent::Press, kStart));
    EXPECT_FALSE(gameScene->menu->isActive());
    EXPECT_EQ(gameScene->levelNumber, 1);
    EXPECT_EQ(gameScene->pressPoint, QPoint()) << "the press that hit the menu reached the board";
}

// The real input path: an engine touch at window pixels arrives as a press at the same design
// pixels (origin top left).
TEST_F(GameWidgetTest, EngineTouchesArriveThroughTheWidget) {
    gameScene->menu->activate(false);
    unblockBoard();
    headless.platform().touch(engine::TouchPhase::Began, {150.0f, 120.0f});
    EXPECT_EQ(gameScene->pressPoint, kBoard);
    // The touch ends away from where it began, which shows that the release takes its own position
    // and not the press's.
    headless.platform().touch(engine::TouchPhase::Ended, {160.0f, 130.0f});
    EXPECT_EQ(gameScene->releasePoint, QPoint(160, 130));
}

TEST_F(GameWidgetTest, BackToTheMenuLeavesTheLevelForTheTitleScreen) {
    // Starting a level first closes the menu, so that showMenu has something to undo.
    widget->processMouseEvent(mouse(QMouseEvent::Press, kStart));
    ASSERT_FALSE(widget->isShowingMenu());
    widget->showMenu();
    EXPECT_TRUE(gameScene->menu->isActive());
    EXPECT_TRUE(widget->isShowingMenu());
}

TEST_F(GameWidgetTest, MusicSignalStartsAFreshRandomTrackEveryTime) {
    // Drops the track requested at start-up, so the count below is exactly the 40 signals.
    headless.platform().recordedAudio()->clear();
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        QObject::emitSignal(sndEngine, 5);
    }
    const auto tracks = musicStarted();
    ASSERT_EQ(tracks.size(), 40u);
    for (const auto& name : tracks) {
        EXPECT_TRUE(isTrackName(name)) << name;
        seen.insert(name);
    }
    // If the five tracks are drawn evenly, 40 equal draws have a chance of 1 in 5 to the 39th, so
    // this does not fail by luck.
    EXPECT_GT(seen.size(), 1u) << "every draw gave the same track";
}

TEST_F(GameWidgetTest, OtherSlotsDoNothing) {
    headless.platform().recordedAudio()->clear();
    // 4 and 6 sit on either side of the 5 that starts music in the test above.
    for (int slot : {0, 4, 6, 14}) {
        widget->executeSlot(slot);
    }
    EXPECT_TRUE(musicStarted().empty());
}

TEST_F(GameWidgetTest, DestructionSavesTheProfileAndDeletesWhatTheWidgetMade) {
    LevelPackInfo* record = gameProfile->currentPlayer()->currentLevelPackInfo();
    record->level = 4;
    record->score = 77;
    record->longestChain = 9;
    record->bestLevel = 4;
    destroyWidget();

    EXPECT_EQ(sndEngine, nullptr);
    EXPECT_EQ(headless.engine().store().getString("Mosswick"), "1,1,4,77,9,4");
    // The scene with every timer it made, and the profile store, went with the widget.
    EXPECT_EQ(gameProfile, nullptr);
    EXPECT_TRUE(QTimer::sm_timerList.empty());
}

}  // namespace
