// The falling step, faller collection and the slow step of the game cycle.
#include <gtest/gtest.h>

#include "game/scene/scene_private.h"
#include "game/tools/tool_set.h"
#include "tests/game/support/scene_fixture.h"

namespace {

// Lays small boards from text and drives the falling step directly or through whole cycles.
class FallingTest : public SceneFixture {
  protected:
    FallingTest() { gameScene->selectActiveItems(6); }
};

}  // namespace

TEST_F(FallingTest, AColumnAboveAGapMovesDownOneRowPerStep) {
    // In a layout '#' is a cell outside the field, '.' an empty field cell, a digit an item of
    // that kind and F a faller. The first line is row 0.
    layBoard({"###",  //
              "#0#",  //
              "#1#",  //
              "#2#",  //
              "#3#",  //
              "#4#",  //
              "#.#",  //
              "###"});
    // The falling step does not fill the spawn cell itself: it stays empty until fillEmptyFreeRows
    // puts a newborn item there.
    gameScene->place(1, 1).flags |= SpawnCell;
    EXPECT_TRUE(gameScene->checkFallItems());
    EXPECT_EQ(kindAt(1, 1), -1);
    // One call moves the whole column: kind 0 goes from row 1 to row 2 and kind 4 from row 5 to
    // row 6, the former gap.
    for (int r = 2; r <= 6; ++r) {
        EXPECT_EQ(kindAt(r, 1), r - 2);
        EXPECT_EQ(gameScene->place(r, 1).item->state, GameItem::Falling);
        EXPECT_EQ(gameScene->place(r, 1).item->directionY, 1);
    }
    // Moving items wait for their slide to end; the spawn cell fills at the next refill.
    EXPECT_FALSE(gameScene->checkFallItems());
    EXPECT_TRUE(gameScene->fillEmptyFreeRows());
    EXPECT_EQ(gameScene->place(1, 1).item->state, GameItem::Born);
}

TEST_F(FallingTest, DiagonalSlidesAndTheirConditions) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"straight down wins over the diagonals",
         {"#####", "#102#", "##.##", "#####"},
         {"#####", "#1.2#", "##0##", "#####"}},
        {"down-right when the cell above is outside the field",
         {"#####", "#1#.#", "##..#", "#####"},
         {"#####", "#.#.#", "##1.#", "#####"}},
        {"down-left when the cell right of the destination is filled",
         {"#####", "#..3#", "##.4#", "#####"},
         {"#####", "#...#", "##34#", "#####"}},
        {"down-left when the cell right of the destination is outside the field",
         {"######", "#..4.#", "##.###", "######"},
         {"######", "#....#", "##4###", "######"}},
        {"no down-left next to an empty field cell: the item falls straight instead",
         {"#####", "#..5#", "##..#", "#####"},
         {"#####", "#...#", "##.5#", "#####"}},
    };
    // The whole grid is compared after a single step, so items that must stay put are checked too.
    // In the first case 0 drops from (1, 2) to (2, 2) while 1 and 2 keep their places.
    for (const Case& c : cases) {
        layBoard(c.before);
        gameScene->checkFallItems();
        for (size_t r = 0; r < c.after.size(); ++r) {
            for (size_t col = 0; col < c.after[r].size(); ++col) {
                const char ch = c.after[r][col];
                // Both '#' and '.' expect -1, since kindAt gives -1 outside the field as well as
                // for an empty cell.
                const int expected = ch >= '0' && ch <= '5' ? ch - '0' : -1;
                EXPECT_EQ(kindAt(static_cast<int>(r), static_cast<int>(col)), expected)
                    << c.name << " at " << r << "," << col;
            }
        }
    }
}

TEST_F(FallingTest, DiagonalSlidesRecordTheirDirection) {
    layBoard({"####", "#1##", "##.#", "####"});
    gameScene->checkFallItems();
    ASSERT_EQ(kindAt(2, 1), -1);
    ASSERT_EQ(kindAt(2, 2), 1);
    // 1 is a slide to the right, here from column 1 to 2, and -1 one to the left. The kind is
    // asserted first because an empty cell has no item to read.
    EXPECT_EQ(gameScene->place(2, 2).item->directionX, 1);
    layBoard({"####", "##1#", "#.##", "####"});
    gameScene->checkFallItems();
    ASSERT_EQ(kindAt(2, 1), 1);
    EXPECT_EQ(gameScene->place(2, 1).item->directionX, -1);
}

TEST_F(FallingTest, AFallerOnTheBottomRowIsCollectedForTenPoints) {
    layBoard({"#####",  //
              "#0F0#",  //
              "#1F1#",  //
              "#####"});
    // A countdown of 1 makes the very next cycle a slow step.
    gameScene->cycleCountdown = 1;
    const double bar = toolset->barValue();
    gameScene->nextCycle();
    EXPECT_EQ(gameScene->score, 10);
    EXPECT_EQ(toolset->barValue(), bar + 10);
    EXPECT_EQ(kindAt(2, 2), -1);  // collected and removed in the same cycle
    EXPECT_EQ(kindAt(1, 2), GameItem::Faller);
    // The faller above arrives on the bottom row at the next slow step and goes at the one after.
    cycles(5);
    EXPECT_EQ(kindAt(2, 2), GameItem::Faller);
    EXPECT_EQ(gameScene->score, 10);
    cycles(5);
    EXPECT_EQ(gameScene->score, 20);
}

TEST_F(FallingTest, TheSlowStepRunsEveryFifthCycle) {
    layBoard({"###", "#0#", "#.#", "###"});
    gameScene->cycleCountdown = 5;
    cycles(4);
    EXPECT_EQ(kindAt(1, 1), 0);
    cycles(1);
    EXPECT_EQ(kindAt(2, 1), 0);
    // The slide's first step runs in the cycle that moved it; it is idle by the next slow step.
    cycles(3);
    // Four steps of the slide have run by now, one in the moving cycle and three since; the fifth
    // ends it.
    EXPECT_EQ(gameScene->place(2, 1).item->state, GameItem::Falling);
    cycles(1);
    EXPECT_EQ(gameScene->place(2, 1).item->state, GameItem::Idle);
}

TEST_F(FallingTest, TheCountedMarkLastsOneCycle) {
    layBoard({"####", "#01#", "####"});
    gameScene->removeAndCountItem(1, 1);
    EXPECT_TRUE(gameScene->place(1, 1).flags & CountedMark);
    // At 3 the countdown does not run out in this cycle, so the mark must go without the help of a
    // slow step.
    gameScene->cycleCountdown = 3;
    gameScene->nextCycle();
    EXPECT_FALSE(gameScene->place(1, 1).flags & CountedMark);
    EXPECT_EQ(kindAt(1, 1), -1);
}
