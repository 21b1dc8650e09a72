// The score bar and the tool protocol: needed points, filling and activation, the level-pack
// round trip, and taking a tool into use from its icon.
#include <gtest/gtest.h>

#include <climits>
#include <typeindex>
#include <typeinfo>

#include "game/display/scaler.h"
#include "game/effects/particles.h"
#include "game/effects/progress_bar.h"
#include "game/media/surface.h"
#include "game/profile/player_info.h"
#include "game/ui/hint_control.h"
#include "tests/game/tools/tools_fixture.h"

namespace {

using ToolSetTest = ToolsFixture;

// The expected values follow 106 - 2 * longest, never below 10: a chain of 8 gives 90, 48 gives
// 10, and 53 would give 0 but is held at 10. The set, its bar and every tool must agree on the
// number, as each keeps its own copy.
TEST_F(ToolSetTest, LongestChainSetsThePointsEveryToolNeeds) {
    const struct {
        int longest;
        int needed;
    } cases[] = {{3, 100},
                 {5, 96},
                 {8, 90},
                 {10, 86},
                 {20, 66},
                 {48, 10},
                 // A chain of 49 or more would make a tool cost nothing, or less.
                 {49, 10},
                 {53, 10},
                 {60, 10},
                 {256, 10},
                 {INT_MAX, 10},
                 // The arithmetic stops at the end of int's range.
                 {INT_MIN, INT_MAX}};
    for (const auto& c : cases) {
        tools->setLongestChain(c.longest);
        EXPECT_EQ(tools->d->needed, c.needed) << c.longest;
        EXPECT_DOUBLE_EQ(tools->d->bar->max, c.needed) << c.longest;
        for (const auto& tool : tools->tools) {
            EXPECT_EQ(tool->needed, c.needed) << c.longest;
        }
    }
}

// A tool's position in the vector is its ToolIndex, and the level pack stores that number as the
// current tool, so changing the order would make stored packs select another tool.
TEST_F(ToolSetTest, BuildsTheSevenToolsInIndexOrderWithTheClockCurrent) {
    ASSERT_EQ(tools->tools.size(), 7u);
    const std::type_index kinds[] = {typeid(ClockTool), typeid(HammerTool),     typeid(BombTool),
                                     typeid(MixerTool), typeid(RandomKillTool), typeid(ThunderTool),
                                     typeid(TwinTool)};
    // Type 1 tools act from their icon alone; type 0 tools wait for a cell to be touched.
    const int types[] = {1, 0, 0, 1, 1, 0, 0};
    const char* titles[] = {"Clock", "Item Killer", "Explosion",   "Mixer",
                            "Bolt",  "Row Blaster", "Twin Blaster"};
    for (size_t i = 0; i < 7; ++i) {
        const GameTool* tool = tools->tool(static_cast<ToolSet::ToolIndex>(i));
        ASSERT_EQ(tool, tools->tools[i].get()) << i;
        EXPECT_EQ(std::type_index(typeid(*tool)), kinds[i]) << i;
        EXPECT_EQ(tool->type(), types[i]) << i;
        EXPECT_EQ(tool->info->title, titles[i]) << i;
        EXPECT_EQ(tool->info->value, 1000) << i;
        EXPECT_EQ(tool->set, tools) << i;
        EXPECT_EQ(tool->current, i == 0) << i;
        EXPECT_EQ(tool->pos, QPoint(870 + screenOffsetX(), 425 + screenOffsetY())) << i;
    }
    EXPECT_FALSE(tools->d->bar->visible);
}

// Needing 90, the bar goes from 85 to 95 and is cut to 90. Activation swaps the bar for the tool's
// icon and brings four popups, one sound and the hints.
TEST_F(ToolSetTest, AFullBarActivatesTheCurrentToolOnceAndDropsTheSurplus) {
    tools->setLongestChain(8);  // needs 90
    tools->addScore(85);
    EXPECT_FALSE(ToolSet::isActive());
    EXPECT_EQ(tools->score, 85);
    tools->showCountBar();

    tools->addScore(10);
    EXPECT_TRUE(ToolSet::isActive());
    EXPECT_EQ(tools->score, 90);
    EXPECT_FALSE(tools->d->bar->visible);
    EXPECT_TRUE(tools->currentTool()->isVisible());
    EXPECT_EQ(pixmapPopups().size(), 4u);
    EXPECT_EQ(sounds, std::vector<int>{19});
    // The balloon on tools in general first, then the tool's own.
    ASSERT_EQ(hintControl->queue.size(), 2u);
    EXPECT_EQ(hintControl->queue.back()->key, "ToolHint0");
    // Activation switches the tool's hint off, so it is not queued again the next time the tool
    // becomes available.
    EXPECT_FALSE(hintControl->toolHints[0].active);

    // Points added while a tool is active are dropped, and the unchanged popup and sound counts
    // show that activation did not run twice.
    tools->addScore(5);
    EXPECT_EQ(tools->score, 90);
    EXPECT_EQ(pixmapPopups().size(), 4u);
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(ToolSetTest, AToolUsedAfterAHugeChainEmptiesTheBarUntilPointsComeAgain) {
    // A chain of 60 puts the need at its minimum of 10, which must still be above zero: an emptied
    // bar would otherwise count as full and the clock could be used again at once.
    tools->setLongestChain(60);
    tools->addScore(10);
    ASSERT_TRUE(ToolSet::isActive());
    const QPoint icon = tools->currentTool()->iconRect().center();
    ASSERT_TRUE(tools->checkMouseActions(icon));  // the clock acts at once
    EXPECT_FALSE(ToolSet::isActive());
    EXPECT_EQ(tools->score, 0);
    EXPECT_FALSE(tools->checkMouseActions(icon));
    // One point short of the need of 10.
    tools->addScore(9);
    EXPECT_FALSE(ToolSet::isActive());
}

// The points stay the same while the need falls to 90, so setLongestChain() itself has to check
// for a full bar. The surplus 2 points are dropped, as with addScore().
TEST_F(ToolSetTest, ALongerChainCanFillTheBarAtOnce) {
    tools->addScore(92);
    EXPECT_FALSE(ToolSet::isActive());
    tools->setLongestChain(8);
    EXPECT_TRUE(ToolSet::isActive());
    EXPECT_EQ(tools->score, 90);
}

TEST_F(ToolSetTest, RecordRoundTripKeepsBarAndCurrentTool) {
    const struct {
        int toolScore;
        int currentTool;
        int score;
        int current;
        bool active;
    } cases[] = {
        {0, 0, 0, 0, false},   {57, 3, 57, 3, false},  {100, 6, 100, 6, true},
        {40, 7, 40, 0, false}, {40, -1, 40, 0, false}, {250, 2, 100, 2, true},
    };
    for (const auto& c : cases) {
        LevelPackInfo in;
        in.toolScore = c.toolScore;
        in.currentTool = c.currentTool;
        // All cases share one set, so reading a pack must also undo the previous one: the 40-point
        // case follows an active one and has to end inactive.
        tools->readProfile(&in);
        EXPECT_EQ(tools->score, c.score) << c.toolScore << "/" << c.currentTool;
        EXPECT_EQ(ToolSet::isActive(), c.active) << c.toolScore << "/" << c.currentTool;
        EXPECT_EQ(tools->inUse, nullptr);
        for (size_t i = 0; i < tools->tools.size(); ++i) {
            EXPECT_EQ(tools->tools[i]->current, static_cast<int>(i) == c.current);
        }
        LevelPackInfo out;
        tools->writeProfile(&out);
        EXPECT_EQ(out.toolScore, c.score);
        EXPECT_EQ(out.currentTool, c.current);
    }
}

// Reading a full bar gives the same popups, sound and hints as filling it in play, here for tool 4
// rather than the clock.
TEST_F(ToolSetTest, AStoredFullBarActivatesAtLevelStart) {
    LevelPackInfo pack;
    pack.toolScore = 100;
    pack.currentTool = 4;
    tools->readProfile(&pack);
    EXPECT_TRUE(ToolSet::isActive());
    EXPECT_EQ(pixmapPopups().size(), 4u);
    EXPECT_EQ(sounds, std::vector<int>{19});
    EXPECT_EQ(hintControl->queue.size(), 2u);
    EXPECT_FALSE(hintControl->toolHints[4].active);
    EXPECT_TRUE(toolOf<RandomKillTool>(ToolSet::RandomKill)->isVisible());
}

TEST_F(ToolSetTest, TouchingTheIconOfAnUnfilledBarOnlyCancels) {
    layOutField(4, 4);
    put(1, 1, 0);
    makeAvailable(ToolSet::Hammer);
    // The first touch takes the hammer into use, which gives the second touch something to cancel.
    ASSERT_TRUE(touchIcon());
    ASSERT_EQ(tools->inUse, toolOf<HammerTool>(ToolSet::Hammer));
    // The bar drops under what the tool needs (as with a longer level start).
    tools->d->bar->setValue(50);
    // The value was set on the bar directly, not through addScore(), so the set is told to update
    // before the next touch.
    tools->updateScore();

    EXPECT_FALSE(touchIcon());
    EXPECT_EQ(tools->inUse, nullptr);
    // With no tool in use, a touch on an idle item must fall through and leave the item in place.
    EXPECT_FALSE(tools->checkItemClick(1, 1));
    EXPECT_FALSE(removed(1, 1));
}

TEST_F(ToolSetTest, TouchingAPointingToolInUseCancelsItAndKeepsTheBarFull) {
    makeAvailable(ToolSet::Bomb);
    ASSERT_TRUE(touchIcon());
    EXPECT_EQ(tools->inUse, toolOf<BombTool>(ToolSet::Bomb));
    // Taking a tool into use sets the stage shared by all tools to 20.
    EXPECT_EQ(GameTool::stage, 20);

    EXPECT_FALSE(touchIcon());
    EXPECT_EQ(tools->inUse, nullptr);
    EXPECT_TRUE(ToolSet::isActive());
    EXPECT_EQ(tools->score, 100);

    ASSERT_TRUE(touchIcon());
    // A touch away from the icon cancels in the same way as a second touch on it; both return
    // false.
    EXPECT_FALSE(tools->checkMouseActions(QPoint(10, 10)));
    EXPECT_EQ(tools->inUse, nullptr);
}

TEST_F(ToolSetTest, AUsedToolEmptiesTheBarAndLeavesTheClockCurrent) {
    layOutField(4, 4);
    put(2, 2, 3);
    makeAvailable(ToolSet::Hammer);
    ASSERT_TRUE(touchIcon());
    tools->checkMouseMoved(2, 2);
    // The hovered cell holds an idle item and the hammer is in use, hence code 2. After the tool
    // is spent the same query gives 0, although the pointer has not moved.
    EXPECT_EQ(tools->checkItemState(2, 2), 2);

    EXPECT_FALSE(tools->checkItemClick(0, 0));  // empty cell: the tool waits
    EXPECT_EQ(tools->inUse, toolOf<HammerTool>(ToolSet::Hammer));
    ASSERT_TRUE(tools->checkItemClick(2, 2));
    EXPECT_TRUE(removed(2, 2));
    EXPECT_EQ(tools->inUse, nullptr);
    EXPECT_EQ(tools->score, 0);
    EXPECT_FALSE(ToolSet::isActive());
    EXPECT_EQ(tools->currentTool(), toolOf<ClockTool>(ToolSet::Clock));
    EXPECT_EQ(tools->checkItemState(2, 2), 0);
    EXPECT_EQ(partControl->emitters.size(), 2u);  // the item's sparkles and the bar's burst

    // The bar fills again with the clock current, so it is the clock's hint that gets switched
    // off, not the hammer's.
    tools->addScore(100);
    EXPECT_FALSE(hintControl->toolHints[0].active);
}

TEST_F(ToolSetTest, TheClockAddsEightySecondsAtItsIconTouch) {
    makeAvailable(ToolSet::Clock);
    const int before = board.timeLeft;
    // Drops the sound of the activation in makeAvailable(), so that only the clock's own sound is
    // compared.
    sounds.clear();
    ASSERT_TRUE(touchIcon());
    EXPECT_EQ(board.timeLeft, before + 80);
    EXPECT_EQ(sounds, std::vector<int>{10});
    // The clock needs no cell and has a single step, so one touch uses it up: it is never left in
    // use, and the bar returns in place of the icon.
    EXPECT_EQ(tools->inUse, nullptr);
    EXPECT_FALSE(ToolSet::isActive());
    EXPECT_TRUE(tools->d->bar->visible);
    EXPECT_FALSE(toolOf<ClockTool>(ToolSet::Clock)->isVisible());
}

TEST_F(ToolSetTest, AMultiStepToolStaysInUseUntilItsEffectEnds) {
    layOutField(3, 3);
    // A single item is enough, since the bolt runs all its steps whether or not anything is left
    // to remove.
    put(0, 0, 1);
    makeAvailable(ToolSet::RandomKill);
    ASSERT_TRUE(touchIcon());
    EXPECT_EQ(tools->inUse, toolOf<RandomKillTool>(ToolSet::RandomKill));
    EXPECT_EQ(toolOf<RandomKillTool>(ToolSet::RandomKill)->step, 1);
    // The bar is spent when the effect starts, not when it ends, so the set is already inactive
    // while inUse still points to the bolt.
    EXPECT_FALSE(ToolSet::isActive());
    // The touch ran step 1 and these nine calls run steps 2 to 10. The next call finds nothing
    // left to do, releases the tool and makes the clock current.
    for (int i = 0; i < 9; ++i) {
        tools->progressCurrent();
        EXPECT_EQ(tools->inUse, toolOf<RandomKillTool>(ToolSet::RandomKill)) << i;
    }
    tools->progressCurrent();
    EXPECT_EQ(tools->inUse, nullptr);
    EXPECT_EQ(toolOf<RandomKillTool>(ToolSet::RandomKill)->step, 0);
    EXPECT_EQ(tools->currentTool(), toolOf<ClockTool>(ToolSet::Clock));
}

// On a 5 by 6 field the valid cells run from (0, 0) to (4, 5). One bad coordinate clears both, so
// no half-valid cell is kept, and the case before (-1, 3) leaves a real cell to clear.
TEST_F(ToolSetTest, HoverOutsideTheBoardClearsTheHoveredCell) {
    layOutField(5, 6);
    const struct {
        int row;
        int col;
        int hoverRow;
        int hoverCol;
    } cases[] = {{2, 3, 2, 3},   {-1, 3, -1, -1}, {2, -1, -1, -1},
                 {5, 0, -1, -1}, {0, 6, -1, -1},  {4, 5, 4, 5}};
    for (const auto& c : cases) {
        tools->checkMouseMoved(c.row, c.col);
        EXPECT_EQ(tools->hoverRow, c.hoverRow) << c.row << "," << c.col;
        EXPECT_EQ(tools->hoverCol, c.hoverCol) << c.row << "," << c.col;
    }
}

TEST_F(ToolSetTest, ShowAndHideTheBarOrTheCurrentTool) {
    tools->showCountBar();
    EXPECT_TRUE(tools->d->bar->visible);
    tools->hideCountBar();
    EXPECT_FALSE(tools->d->bar->visible);
    tools->showCurrentTool();
    EXPECT_TRUE(toolOf<ClockTool>(ToolSet::Clock)->isVisible());
    tools->hideCurrentTool();
    EXPECT_FALSE(toolOf<ClockTool>(ToolSet::Clock)->isVisible());
    // The current tool is hidden by now, so hovering reports nothing.
    EXPECT_FALSE(tools->checkMouseHover(QPoint(900, 500)));
}

}  // namespace
