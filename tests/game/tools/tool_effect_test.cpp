// What each tool does to the board and which cells it outlines while pointed at the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "game/effects/progress_bar.h"
#include "tests/game/tools/tools_fixture.h"

namespace {

// Every test starts from a bare field of 4 rows by 5 columns and drives the tools directly,
// through checkItemClick(), checkToolClick() and checkItemState(), without ToolSet's icon or score
// handling. An effect call returns 1 when it did something and 0 when it refused or had already
// finished, and `step` goes back to 0 at the end of a multi-step effect. The tests read results
// from the board's items, its popups and the `sounds` list, which fill up over a test, so expected
// counts are totals.
class ToolEffectTest : public ToolsFixture {
  protected:
    ToolEffectTest() { layOutField(4, 5); }

    // Writes the hovered cell straight into the set, so no bounds check stands between a test and
    // the outline code.
    void hover(int row, int col) {
        tools->hoverRow = row;
        tools->hoverCol = col;
    }
    // Highlight codes of every cell of the field, row by row.
    std::vector<int> states(GameTool* tool) const {
        // The index of a cell is row * columns + column; on the 4 by 5 field, cell (1, 2) is entry
        // 7.
        std::vector<int> out;
        for (int r = 0; r < board.rows; ++r) {
            for (int c = 0; c < board.columns; ++c) {
                out.push_back(tool->checkItemState(r, c));
            }
        }
        return out;
    }
    int removedCount() const {
        int n = 0;
        for (int r = 0; r < board.rows; ++r) {
            for (int c = 0; c < board.columns; ++c) {
                n += removed(r, c) ? 1 : 0;
            }
        }
        return n;
    }
    // Fills every field cell with kind (row + col) % 3.
    void fill() {
        for (int r = 0; r < board.rows; ++r) {
            for (int c = 0; c < board.columns; ++c) {
                put(r, c, (r + c) % 3);
            }
        }
    }
};

// Covers each reason to refuse a cell: a falling item, an item being born, an empty cell, and (6,
// 6), which lies beyond the 4 by 5 field. A refused click must leave no trace, so step, popups and
// sounds are checked as well as the items.
TEST_F(ToolEffectTest, ToolsLeaveCellsWithoutAnIdleItemAlone) {
    put(1, 1, 2, GameItem::Falling);
    put(1, 2, 2, GameItem::Born);
    GameTool* pointing[] = {toolOf<HammerTool>(ToolSet::Hammer), toolOf<BombTool>(ToolSet::Bomb),
                            toolOf<ThunderTool>(ToolSet::Thunder), toolOf<TwinTool>(ToolSet::Twin)};
    for (GameTool* tool : pointing) {
        for (const auto& cell : {std::make_pair(1, 1), std::make_pair(1, 2), std::make_pair(0, 0),
                                 std::make_pair(6, 6)}) {
            EXPECT_EQ(tool->checkItemClick(cell.first, cell.second), 0);
        }
        EXPECT_EQ(tool->step, 0);
    }
    EXPECT_EQ(removedCount(), 0);
    EXPECT_TRUE(board.popups.empty());
    EXPECT_TRUE(sounds.empty());
}

TEST_F(ToolEffectTest, HammerRemovesTheTouchedItem) {
    fill();
    // Shown first so that the isVisible() check at the end proves the hammer hid itself and gave
    // its place back to the bar.
    toolOf<HammerTool>(ToolSet::Hammer)->show();
    ASSERT_EQ(toolOf<HammerTool>(ToolSet::Hammer)->checkItemClick(2, 3), 1);
    EXPECT_TRUE(removed(2, 3));
    EXPECT_EQ(removedCount(), 1);
    const auto popups = pixmapPopups();
    ASSERT_EQ(popups.size(), 2u);
    // Both popups belong to one item and move in opposite vertical directions, 5 and -5 a step.
    EXPECT_EQ(popups[0]->x, board.itemColumnX[3]);
    EXPECT_EQ(popups[0]->y, board.itemRowY[2]);
    EXPECT_EQ(popups[0]->dy, 5);
    EXPECT_EQ(popups[1]->dy, -5);
    EXPECT_EQ(sounds, std::vector<int>{3});
    EXPECT_TRUE(tools->d->bar->visible);
    EXPECT_FALSE(toolOf<HammerTool>(ToolSet::Hammer)->isVisible());
}

// The region is three by three around the touched cell, cut at the field's edge: around (0, 0)
// only rows 0 and 1 and columns 0 and 1 remain, hence four removals.
TEST_F(ToolEffectTest, ExplosionInACornerRemovesTheTwoByTwoRegion) {
    fill();
    put(0, 0, 1);
    ASSERT_EQ(toolOf<BombTool>(ToolSet::Bomb)->checkItemClick(0, 0), 1);
    EXPECT_EQ(removedCount(), 4);
    for (const auto& cell :
         {std::make_pair(0, 0), std::make_pair(0, 1), std::make_pair(1, 0), std::make_pair(1, 1)}) {
        EXPECT_TRUE(removed(cell.first, cell.second));
    }
    const auto popups = pixmapPopups();
    ASSERT_EQ(popups.size(), 4u);
    // One popup per removed item, with dx changing fastest. On each axis a two-cell region gives
    // -5 and 0, so the fourth popup does not drift.
    const int drift[4][2] = {{-5, -5}, {0, -5}, {-5, 0}, {0, 0}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(popups[i]->dx, drift[i][0]) << i;
        EXPECT_EQ(popups[i]->dy, drift[i][1]) << i;
        EXPECT_EQ(popups[i]->lifetime, 20) << i;
    }
    EXPECT_EQ(sounds, std::vector<int>{5});
}

TEST_F(ToolEffectTest, ExplosionSparesBusyItemsInItsRegion) {
    fill();
    put(1, 2, 0, GameItem::Falling);
    ASSERT_EQ(toolOf<BombTool>(ToolSet::Bomb)->checkItemClick(2, 2), 1);
    // Rows 1 to 3 and columns 1 to 3 make nine cells, less the falling item at (1, 2). Cell (0, 2)
    // lies one row above the region.
    EXPECT_EQ(removedCount(), 8);
    EXPECT_FALSE(removed(1, 2));
    EXPECT_EQ(board.place(1, 2).item->state, GameItem::Falling);
    EXPECT_FALSE(removed(0, 2));
}

TEST_F(ToolEffectTest, RowBlasterSweepsItsRowTwoColumnsAStep) {
    // Sixteen columns at two a step need eight steps; the full row 0 is there to show that
    // neighbouring rows are untouched.
    layOutField(3, 16);
    for (int c = 0; c < 16; ++c) {
        put(1, c, c % 6);
        put(0, c, 0);
    }
    ThunderTool* thunder = toolOf<ThunderTool>(ToolSet::Thunder);
    // The click only stores the row and sets step to 1. Removal starts with the first
    // checkToolClick().
    ASSERT_EQ(thunder->checkItemClick(1, 7), 1);
    EXPECT_EQ(thunder->row, 1);
    EXPECT_EQ(thunder->step, 1);
    EXPECT_EQ(removedCount(), 0);
    for (int s = 0; s < 8; ++s) {
        ASSERT_EQ(thunder->checkToolClick(), 1) << s;
        for (int c = 0; c < 16; ++c) {
            // Step s takes columns 2s and 2s + 1 and earlier ones stay removed: after s = 2,
            // columns 0 to 5 are gone.
            EXPECT_EQ(removed(1, c), c <= 2 * s + 1) << s << "," << c;
        }
    }
    // The ninth call finds the row swept, returns 0 and resets step. Neither it nor the opening
    // click adds a sound, so eight are heard.
    EXPECT_EQ(thunder->checkToolClick(), 0);
    EXPECT_EQ(thunder->step, 0);
    EXPECT_EQ(sounds, std::vector<int>(8, 6));
    for (int c = 0; c < 16; ++c) {
        EXPECT_FALSE(removed(0, c));
    }
    const auto popups = pixmapPopups();
    ASSERT_EQ(popups.size(), 16u);
    EXPECT_EQ(popups[0]->dy, 5);
    EXPECT_EQ(popups[1]->dy, -5);
    EXPECT_EQ(popups[0]->lifetime, 10);
}

TEST_F(ToolEffectTest, TwinBlasterOnAFallerRemovesEveryIdleFaller) {
    fill();
    put(0, 1, GameItem::Faller);
    put(2, 4, GameItem::Faller);
    // A faller still in motion is not idle and has to survive, which leaves two removals with two
    // popups each.
    put(3, 0, GameItem::Faller, GameItem::Falling);
    ASSERT_EQ(toolOf<TwinTool>(ToolSet::Twin)->checkItemClick(2, 4), 1);
    EXPECT_EQ(removedCount(), 2);
    EXPECT_TRUE(removed(0, 1));
    EXPECT_TRUE(removed(2, 4));
    EXPECT_EQ(pixmapPopups().size(), 4u);
    EXPECT_EQ(board.score, 0);
    EXPECT_EQ(sounds, std::vector<int>{9});
}

TEST_F(ToolEffectTest, TwinBlasterRemovesOnlyTheTouchedKind) {
    fill();
    // Cell (0, 0) holds kind 0, so exactly the cells where (row + col) is divisible by 3 must go.
    ASSERT_EQ(toolOf<TwinTool>(ToolSet::Twin)->checkItemClick(0, 0), 1);
    for (int r = 0; r < board.rows; ++r) {
        for (int c = 0; c < board.columns; ++c) {
            EXPECT_EQ(removed(r, c), (r + c) % 3 == 0) << r << "," << c;
        }
    }
}

TEST_F(ToolEffectTest, BoltWithFewItemsTakesThemAllInItsFirstStep) {
    put(0, 0, 1);
    put(1, 3, 2);
    put(3, 4, 5);
    // Not idle, so it neither counts among the bolt's candidates nor gets removed.
    put(2, 2, 4, GameItem::Falling);
    RandomKillTool* bolt = toolOf<RandomKillTool>(ToolSet::RandomKill);
    ASSERT_EQ(bolt->checkToolClick(), 1);
    // A step takes up to five items; with three idle ones it takes those and stops, without
    // looking for more.
    EXPECT_EQ(removedCount(), 3);
    EXPECT_FALSE(removed(2, 2));
    // The bolt runs its full ten steps even with nothing left to hit, each returning 1 and playing
    // its sound. The eleventh call ends it.
    for (int s = 1; s < 10; ++s) {
        endCycle();
        ASSERT_EQ(bolt->checkToolClick(), 1) << s;
    }
    EXPECT_EQ(removedCount(), 3);
    EXPECT_EQ(bolt->checkToolClick(), 0);
    EXPECT_EQ(bolt->step, 0);
    EXPECT_EQ(sounds, std::vector<int>(10, 7));
}

TEST_F(ToolEffectTest, BoltRemovesFiveItemsAStep) {
    fill();
    RandomKillTool* bolt = toolOf<RandomKillTool>(ToolSet::RandomKill);
    ASSERT_EQ(bolt->checkToolClick(), 1);
    EXPECT_EQ(removedCount(), 5);
    // No endCycle() comes between the two steps, so a total of ten shows that the second step
    // passes over items the first one already removed.
    ASSERT_EQ(bolt->checkToolClick(), 1);
    EXPECT_EQ(removedCount(), 10);
}

TEST_F(ToolEffectTest, MixerMovesOnlyIdleItemsAndKeepsCellFlags) {
    fill();
    delete board.place(0, 0).item;
    // Cleared after the delete, since the mixer and kinds() would otherwise reach a freed item.
    board.place(0, 0).item = nullptr;
    GameItem* falling = put(1, 1, 4, GameItem::Falling);
    board.place(2, 2).flags |= SpawnCell;
    std::vector<int> before = kinds();
    // A fixed seed keeps the run repeatable; with a random one the shuffle could by chance end in
    // the starting order and fail the EXPECT_NE below.
    srand48(7);  // the generator qrand draws from
    MixerTool* mixer = toolOf<MixerTool>(ToolSet::Mixer);
    for (int s = 0; s < 10; ++s) {
        ASSERT_EQ(mixer->checkToolClick(), 1) << s;
    }
    EXPECT_EQ(mixer->checkToolClick(), 0);
    EXPECT_EQ(mixer->step, 0);
    EXPECT_EQ(board.place(0, 0).item, nullptr);
    EXPECT_EQ(board.place(1, 1).item, falling);
    EXPECT_EQ(board.place(2, 2).flags, FieldCell | SpawnCell);
    std::vector<int> after = kinds();
    // Compared before sorting, to show that items moved; the sorted lists then show that none was
    // lost, added or changed in kind.
    EXPECT_NE(after, before);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    EXPECT_EQ(sounds, std::vector<int>(10, 8));
    // 18 idle items: nine swaps a step, two popups each.
    EXPECT_EQ(pixmapPopups().size(), 10u * 9u * 2u);
}

TEST_F(ToolEffectTest, HammerOutlinesTheHoveredCellOnly) {
    put(1, 1, 0);
    board.place(3, 4).flags = 0;  // a cell outside the field
    const struct {
        int row;
        int col;
        int state;
    } cases[] = {{1, 1, 2}, {1, 2, 1}, {3, 4, 0}};
    for (const auto& c : cases) {
        hover(c.row, c.col);
        std::vector<int> expected(20, 0);
        expected[c.row * 5 + c.col] = c.state;
        EXPECT_EQ(states(toolOf<HammerTool>(ToolSet::Hammer)), expected) << c.row << "," << c.col;
    }
}

TEST_F(ToolEffectTest, ExplosionOutlinesTheRegionAroundAFieldCell) {
    put(0, 0, 1);
    put(1, 1, 2, GameItem::Falling);
    // The hovered cell is itself empty, yet the region is still outlined: rows 0 and 1, columns 0
    // to 2. The falling item at (1, 1) gets 1 like an empty cell.
    hover(0, 1);
    // clang-format off
    EXPECT_EQ(states(toolOf<BombTool>(ToolSet::Bomb)), (std::vector<int>{
        2, 1, 1, 0, 0,
        1, 1, 1, 0, 0,
        0, 0, 0, 0, 0,
        0, 0, 0, 0, 0}));
    // clang-format on
    board.place(0, 1).flags = 0;
    // Once the hovered cell is outside the field the whole outline goes, even on neighbours that
    // are still field cells.
    EXPECT_EQ(states(toolOf<BombTool>(ToolSet::Bomb)), std::vector<int>(20, 0));
}

TEST_F(ToolEffectTest, RowBlasterOutlinesTheHoveredRow) {
    put(2, 0, 1);
    put(2, 3, 1);
    // Taken out of the field, this cell stays 0 although it lies in the hovered row.
    board.place(2, 4).flags = 0;
    hover(2, 3);
    // clang-format off
    EXPECT_EQ(states(toolOf<ThunderTool>(ToolSet::Thunder)), (std::vector<int>{
        0, 0, 0, 0, 0,
        0, 0, 0, 0, 0,
        2, 1, 1, 2, 0,
        0, 0, 0, 0, 0}));
    // The items at columns 0 and 3 drop from 2 to 1 as well, because a click on an empty cell
    // would be refused.
    hover(2, 1);  // an empty hovered cell marks the row red
    EXPECT_EQ(states(toolOf<ThunderTool>(ToolSet::Thunder)), (std::vector<int>{
        0, 0, 0, 0, 0,
        0, 0, 0, 0, 0,
        1, 1, 1, 1, 0,
        0, 0, 0, 0, 0}));
    // clang-format on
}

TEST_F(ToolEffectTest, TwinBlasterOutlinesItemsOfTheHoveredKind) {
    fill();
    // Kind 0 like the hovered item, but falling, so it is left out; hovering over it later
    // outlines nothing at all.
    put(3, 3, 0, GameItem::Falling);
    hover(0, 0);
    std::vector<int> expected;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            expected.push_back((r + c) % 3 == 0 && !(r == 3 && c == 3) ? 2 : 0);
        }
    }
    EXPECT_EQ(states(toolOf<TwinTool>(ToolSet::Twin)), expected);
    hover(3, 3);
    EXPECT_EQ(states(toolOf<TwinTool>(ToolSet::Twin)), std::vector<int>(20, 0));
}

}  // namespace
