// The tools driven as the player drives them: presses, moves and releases handed to the scene's
// pointer handlers and the game cycle run through the timer core, on small hand-laid boards. Covers
// the icon and cell touches of the pointing tools, the multi-step mixer, bolt and row blaster over
// the slow game steps, the hover outline, and the rules by which a touch cancels a tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/signal_ids.h"
#include "game/scene/scene_private.h"
#include "game/sound/game_sound.h"
#include "game/tools/game_tool.h"
#include "game/tools/tool_set.h"
#include "game/ui/hint_control.h"
#include "game/ui/menu_widget.h"
#include "tests/game/support/scene_fixture.h"

namespace {

// A full 6 x 8 board without spawn cells: nothing falls or enters until a tool empties a cell.
const std::vector<std::string> kFullBoard = {
    "01234501",  //
    "12345012",  //
    "23450123",  //
    "34501234",  //
    "45012345",  //
    "50123450",  //
};

class ToolTouchTest : public SceneFixture {
  protected:
    // Starts a level whose stored bar is full with the given tool current, lays the board and
    // dismisses the hint announcing the tool, so that the next press reaches the board.
    void startWithTool(int toolIndex, const std::vector<std::string>& board = kFullBoard) {
        sndEngine->enableSound(true);
        record()->level = 2;
        record()->longestChain = 3;
        record()->toolScore = 100;
        record()->currentTool = toolIndex;
        QObject::emitSignal(gameScene->menu.get(), signal_id::kMenuContinue);
        finishStartup();
        layBoard(board);
        hintControl->init();
        frames(1);
        ASSERT_FALSE(gameScene->inputBlocked);
        ASSERT_TRUE(ToolSet::isActive());
        ASSERT_EQ(toolset->currentTool(),
                  toolset->tool(static_cast<ToolSet::ToolIndex>(toolIndex)));
    }
    // A press handled by one cycle, then its release, left for the next cycle to take: the board
    // is read before anything can fall into the cells a tool emptied.
    void tap(const QPoint& p) {
        press(p);
        frames(1);
        release(p);
    }
    QPoint iconCentre() const {
        const QRect icon = toolset->currentTool()->iconRect();
        return QPoint(icon.x() + icon.width() / 2, icon.y() + icon.height() / 2);
    }
    void tapIcon() { tap(iconCentre()); }
    void tapCell(int row, int col) { tap(cellCentre(row, col)); }
    // Runs frames until the next slow step has just been handled.
    void nextSlowStep() { frames(gameScene->cycleCountdown); }
    // The board as strings again, '.' for an empty field cell.
    std::vector<std::string> board() {
        std::vector<std::string> lines;
        for (int r = 0; r < gameScene->rows; ++r) {
            std::string line;
            for (int c = 0; c < gameScene->columns; ++c) {
                const int kind = kindAt(r, c);
                line += kind < 0 ? '.' : static_cast<char>('0' + kind);
            }
            lines.push_back(line);
        }
        return lines;
    }
    // Every cell's character, sorted: what a shuffle must keep.
    static std::string sortedCells(const std::vector<std::string>& lines) {
        std::string all;
        for (const std::string& line : lines) {
            all += line;
        }
        std::sort(all.begin(), all.end());
        return all;
    }
    int emptyCells() {
        int n = 0;
        for (const std::string& line : board()) {
            n += static_cast<int>(std::count(line.begin(), line.end(), '.'));
        }
        return n;
    }
    // Keeps the cell's item falling for the rest of the test.
    GameItem* holdFalling(int row, int col) {
        GameItem* item = gameScene->place(row, col).item;
        item->state = GameItem::Falling;
        item->counter = 1000;
        return item;
    }
    // The tool set is back at rest: nothing in use, bar empty, the clock current.
    void expectFinished() {
        EXPECT_EQ(toolset->inUse, nullptr);
        EXPECT_FALSE(ToolSet::isActive());
        EXPECT_EQ(toolset->barValue(), 0.0);
        EXPECT_EQ(toolset->currentTool(), toolset->tool(ToolSet::Clock));
    }
};

struct PointingCase {
    const char* name;
    int tool;
    int row;
    int col;
    const char* sound;
    std::vector<std::string> after;
};

void PrintTo(const PointingCase& c, std::ostream* os) {
    *os << c.name;
}

class PointingToolTest : public ToolTouchTest, public testing::WithParamInterface<PointingCase> {};

TEST_P(PointingToolTest, ActsOnTheCellTouchedAfterItsIcon) {
    const PointingCase& c = GetParam();
    startWithTool(c.tool);
    tapIcon();
    ASSERT_EQ(toolset->inUse, toolset->tool(static_cast<ToolSet::ToolIndex>(c.tool)));
    EXPECT_EQ(board(), kFullBoard) << "the icon touch alone changes nothing";
    tapCell(c.row, c.col);
    EXPECT_EQ(board(), c.after);
    EXPECT_EQ(effectsPlayed(c.sound), 1);
    expectFinished();
    EXPECT_EQ(gameScene->score, 0) << "tool removals earn no points";
}

INSTANTIATE_TEST_SUITE_P(
    Tools, PointingToolTest,
    testing::Values(
        PointingCase{"ItemKiller",
                     ToolSet::Hammer,
                     2,
                     3,
                     "hammer.wav",
                     {"01234501", "12345012", "234.0123", "34501234", "45012345", "50123450"}},
        PointingCase{"ExplosionInACorner",
                     ToolSet::Bomb,
                     0,
                     7,
                     "bomb.wav",
                     {"012345..", "123450..", "23450123", "34501234", "45012345", "50123450"}},
        PointingCase{"ExplosionInside",
                     ToolSet::Bomb,
                     3,
                     3,
                     "bomb.wav",
                     {"01234501", "12345012", "23...123", "34...234", "45...345", "50123450"}},
        PointingCase{"TwinBlaster",
                     ToolSet::Twin,
                     0,
                     2,
                     "twin.wav",
                     {"01.34501", "1.34501.", ".34501.3", "34501.34", "4501.345", "501.3450"}}),
    [](const testing::TestParamInfo<PointingCase>& info) { return std::string(info.param.name); });

TEST_F(ToolTouchTest, ATouchThatCannotActLeavesThePointingToolWaiting) {
    startWithTool(ToolSet::Thunder, {"01.34501", "12345012", "23450123"});
    holdFalling(1, 4);
    tapIcon();
    tapCell(0, 2);  // empty cell
    tapCell(1, 4);  // falling item
    EXPECT_EQ(toolset->inUse, toolset->tool(ToolSet::Thunder));
    EXPECT_EQ(toolset->tool(ToolSet::Thunder)->step, 0);
    EXPECT_TRUE(ToolSet::isActive());
    EXPECT_EQ(effectsPlayed("row.wav"), 0);
    EXPECT_EQ(emptyCells(), 1);
}

struct CancelCase {
    const char* name;
    QPoint point;  // null: the icon itself
};

void PrintTo(const CancelCase& c, std::ostream* os) {
    *os << c.name;
}

class CancelTest : public ToolTouchTest, public testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, ATouchOffTheBoardCancelsAWaitingPointingTool) {
    startWithTool(ToolSet::Hammer);
    tapIcon();
    ASSERT_EQ(toolset->inUse, toolset->tool(ToolSet::Hammer));
    tap(GetParam().point.isNull() ? iconCentre() : GetParam().point);
    EXPECT_EQ(toolset->inUse, nullptr);
    // The bar stays full and the tool can be taken again and used.
    EXPECT_TRUE(ToolSet::isActive());
    EXPECT_TRUE(toolset->currentTool()->isVisible());
    tapCell(2, 2);
    EXPECT_EQ(emptyCells(), 0) << "a cancelled tool does not act";
    tapIcon();
    tapCell(2, 2);
    EXPECT_EQ(emptyCells(), 1);
    expectFinished();
}

INSTANTIATE_TEST_SUITE_P(Touches, CancelTest,
                         testing::Values(CancelCase{"TheIconAgain", QPoint()},
                                         CancelCase{"TheToolBarBesideTheIcon", QPoint(1000, 300)},
                                         CancelCase{"AboveTheBoard", QPoint(300, 5)}),
                         [](const testing::TestParamInfo<CancelCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ToolTouchTest, TheIconOfAnUnfilledBarTakesNothingIntoUse) {
    startWithTool(ToolSet::Hammer);
    tapIcon();
    tapCell(0, 0);
    expectFinished();
    // The clock is current now with an empty bar: its icon does nothing.
    const int timeLeft = gameScene->timeLeft;
    press(iconCentre());
    frames(1);
    EXPECT_EQ(toolset->inUse, nullptr);
    EXPECT_GE(gameScene->timeLeft, timeLeft - 1);
    EXPECT_LE(gameScene->timeLeft, timeLeft);
    EXPECT_EQ(effectsPlayed("clock.wav"), 0);
}

TEST_F(ToolTouchTest, TheClockAddsTimeAtItsIconTouch) {
    startWithTool(ToolSet::Clock);
    gameScene->timeLeft = 100;
    press(iconCentre());
    frames(1);
    EXPECT_EQ(gameScene->timeLeft, 180);
    EXPECT_EQ(effectsPlayed("clock.wav"), 1);
    expectFinished();
}

TEST_F(ToolTouchTest, HoveringAPointingToolOutlinesTheCellUnderTheFinger) {
    startWithTool(ToolSet::Hammer, {"01234501", "12.45012", "23450123"});
    tapIcon();
    frames(1);  // the icon's release
    struct Case {
        int row;
        int col;
        int state;
    };
    const Case cases[] = {{1, 1, 2}, {1, 2, 1}};
    for (const Case& c : cases) {
        move(cellCentre(c.row, c.col));
        frames(2);  // one cycle takes the move, the next the hover
        EXPECT_EQ(toolset->checkItemState(c.row, c.col), c.state) << c.row << "," << c.col;
        EXPECT_EQ(toolset->checkItemState(0, 0), 0);
    }
}

TEST_F(ToolTouchTest, TheMixerShufflesOncePerSlowStepTenTimes) {
    // An empty cell and a falling item, which the shuffles must leave in place.
    const std::vector<std::string> start = {"0.234501", "12345012", "23450123", "34501234"};
    startWithTool(ToolSet::Mixer, start);
    GameItem* falling = holdFalling(2, 3);
    press(iconCentre());
    frames(1);
    EXPECT_EQ(effectsPlayed("mixer.wav"), 1) << "the first shuffle runs at the touch";
    EXPECT_EQ(toolset->inUse, toolset->tool(ToolSet::Mixer));
    EXPECT_FALSE(ToolSet::isActive());
    for (int step = 2; step <= MixerTool::kSteps; ++step) {
        nextSlowStep();
        EXPECT_EQ(effectsPlayed("mixer.wav"), step);
        EXPECT_EQ(toolset->inUse, toolset->tool(ToolSet::Mixer));
    }
    nextSlowStep();
    EXPECT_EQ(effectsPlayed("mixer.wav"), MixerTool::kSteps);
    expectFinished();
    EXPECT_NE(board(), start);
    EXPECT_EQ(kindAt(0, 1), -1);
    EXPECT_EQ(gameScene->place(2, 3).item, falling);
    EXPECT_EQ(sortedCells(board()), sortedCells(start)) << "the same items, only moved";
}

TEST_F(ToolTouchTest, TheBoltRemovesFiveItemsPerSlowStepTenTimes) {
    // 56 items: ten steps of five leave six.
    startWithTool(ToolSet::RandomKill, {"01234501", "12345012", "23450123", "34501234", "45012345",
                                        "50123450", "01234501"});
    press(iconCentre());
    frames(1);
    EXPECT_EQ(emptyCells(), 5);
    for (int step = 2; step <= RandomKillTool::kSteps; ++step) {
        nextSlowStep();
        EXPECT_EQ(emptyCells(), 5 * step) << "nothing falls while the bolt works";
    }
    nextSlowStep();
    EXPECT_EQ(emptyCells(), 50);
    EXPECT_EQ(effectsPlayed("randomkill.wav"), RandomKillTool::kSteps);
    expectFinished();
}

TEST_F(ToolTouchTest, TheBoltOnANearlyEmptyBoardStillRunsAllItsSteps) {
    startWithTool(ToolSet::RandomKill, {"........", "........", "0.1..2.."});
    press(iconCentre());
    frames(1);
    EXPECT_EQ(emptyCells(), 24);
    for (int step = 2; step <= RandomKillTool::kSteps + 1; ++step) {
        nextSlowStep();
    }
    EXPECT_EQ(effectsPlayed("randomkill.wav"), RandomKillTool::kSteps);
    expectFinished();
}

TEST_F(ToolTouchTest, TheRowBlasterSweepsItsRowTwoColumnsPerSlowStep) {
    startWithTool(ToolSet::Thunder);
    tapIcon();
    press(cellCentre(4, 5));
    frames(1);
    EXPECT_EQ(toolset->inUse, toolset->tool(ToolSet::Thunder));
    EXPECT_FALSE(ToolSet::isActive());
    EXPECT_EQ(emptyCells(), 0) << "the sweep starts on the next slow step";
    release(cellCentre(4, 5));
    const std::vector<std::string> rowAfter = {"..012345", "....2345", "......45", "........"};
    for (const std::string& row : rowAfter) {
        nextSlowStep();
        EXPECT_EQ(board()[4], row);
        EXPECT_EQ(emptyCells(), static_cast<int>(std::count(row.begin(), row.end(), '.')));
    }
    // The sweep runs on past the board's last column, one sound per step, eight in all.
    for (int step = 5; step <= 8; ++step) {
        nextSlowStep();
        EXPECT_EQ(toolset->inUse, toolset->tool(ToolSet::Thunder));
    }
    EXPECT_EQ(effectsPlayed("row.wav"), 8);
    nextSlowStep();
    expectFinished();
    EXPECT_EQ(effectsPlayed("row.wav"), 8);
    EXPECT_EQ(board()[3], kFullBoard[3]);
}

TEST_F(ToolTouchTest, FallingResumesOnceAOneStepToolHasActed) {
    // A spawn row on top: after the item killer the column above falls and the top refills.
    startWithTool(ToolSet::Hammer, {"++++++++", "01234501", "12345012", "23450123"});
    tapIcon();
    tapCell(3, 0);
    EXPECT_EQ(kindAt(3, 0), -1);
    for (int i = 0; i < 6; ++i) {
        nextSlowStep();
    }
    EXPECT_EQ(kindAt(3, 0), 1) << "the item above fell one row";
    EXPECT_NE(kindAt(1, 0), -1) << "the spawn row refilled the column";
}

}  // namespace
