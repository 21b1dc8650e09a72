// Chain building: presses, drags and releases latched and consumed one per cycle, the neighbour,
// colour, joker and undo rules, scoring on release, and the removal operations.
#include <gtest/gtest.h>

#include "game/scene/scene_private.h"
#include "game/tools/tool_set.h"
#include "tests/game/scene/scene_input.h"
#include "tests/game/support/scene_fixture.h"

namespace {

class ChainTest : public SceneFixture {
  protected:
    ChainTest() {
        gameScene->inputBlocked = 0;
        // Rows 1 to 4, columns 1 to 6 of an 8 x 6 field: colours, jokers and a faller.
        layBoard({"########",  //
                  "#2J0033#",  //
                  "#JJ4001#",  //
                  "#11F002#",  //
                  "#545550#",  //
                  "########"});
    }

    std::vector<QPoint>& chain() { return gameScene->d->chain; }
};

}  // namespace

TEST_F(ChainTest, CellOfAScreenPosition) {
    struct Case {
        QPoint position;
        QPoint cell;
    };
    const Case cases[] = {
        {{92, 50}, {0, 0}},
        {{260, 162}, {3, 2}},
        {{147, 105}, {0, 0}},
        {{148, 106}, {1, 1}},
        {{91, 300}, {-1, -1}},
        {{300, 49}, {-1, -1}},
        {{92 + 56 * 20, 50}, {20, 0}},
    };
    for (const Case& c : cases) {
        const QPoint cell = gameScene->itemCoord(c.position);
        EXPECT_EQ(cell, c.cell) << c.position.x() << "," << c.position.y();
    }
    EXPECT_EQ(gameScene->columnX[3], 260);
    EXPECT_EQ(gameScene->rowY[2], 162);
}

TEST_F(ChainTest, AJokerDoesNotOpenTheChainToAnotherColour) {
    pressCell(*gameScene, 1, 1);  // red (2)
    dragCell(*gameScene, 1, 2);   // joker
    ASSERT_EQ(chain().size(), 2u);
    EXPECT_EQ(gameScene->d->chainKind, 2);
    dragCell(*gameScene, 1, 3);  // blue (0)
    EXPECT_EQ(chain().size(), 2u);
}

TEST_F(ChainTest, JokersTakeTheFirstColourAndUndoRestoresTheJokerKind) {
    pressCell(*gameScene, 2, 1);  // joker
    EXPECT_EQ(gameScene->d->chainKind, GameItem::Joker);
    dragCell(*gameScene, 2, 2);  // joker
    EXPECT_EQ(gameScene->d->chainKind, GameItem::Joker);
    dragCell(*gameScene, 2, 3);  // magenta (4)
    ASSERT_EQ(chain().size(), 3u);
    EXPECT_EQ(gameScene->d->chainKind, 4);
    dragCell(*gameScene, 2, 2);  // back onto the second-to-last cell
    EXPECT_EQ(chain().size(), 2u);
    EXPECT_EQ(gameScene->d->chainKind, GameItem::Joker);
}

TEST_F(ChainTest, NeighboursIncludeDiagonalsButNothingFurther) {
    pressCell(*gameScene, 2, 4);  // blue
    dragCell(*gameScene, 4, 6);   // two cells away diagonally
    EXPECT_EQ(chain().size(), 1u);
    dragCell(*gameScene, 3, 5);  // diagonal neighbour, blue
    EXPECT_EQ(chain().size(), 2u);
    dragCell(*gameScene, 3, 5);  // the last cell again changes nothing
    dragCell(*gameScene, 2, 4);  // undo
    EXPECT_EQ(chain().size(), 1u);
}

TEST_F(ChainTest, UndoTwiceShortensByOneCellEachTime) {
    pressCell(*gameScene, 1, 3);
    dragCell(*gameScene, 1, 4);
    dragCell(*gameScene, 2, 5);
    dragCell(*gameScene, 3, 5);
    ASSERT_EQ(chain().size(), 4u);
    dragCell(*gameScene, 2, 5);
    EXPECT_EQ(chain().size(), 3u);
    dragCell(*gameScene, 1, 4);
    EXPECT_EQ(chain().size(), 2u);
    EXPECT_EQ(chain().back(), QPoint(4, 1));
}

TEST_F(ChainTest, ACellJoinsOnceAndFallersNeverJoin) {
    pressCell(*gameScene, 3, 3);  // a faller starts nothing
    EXPECT_TRUE(chain().empty());
    pressCell(*gameScene, 3, 1);
    dragCell(*gameScene, 3, 2);
    dragCell(*gameScene, 3, 3);  // the faller
    EXPECT_EQ(chain().size(), 2u);
    pressCell(*gameScene, 2, 5);  // a new press starts afresh
    dragCell(*gameScene, 3, 4);
    dragCell(*gameScene, 3, 5);
    dragCell(*gameScene, 2, 5);  // already in the chain (and not the second-to-last cell)
    EXPECT_EQ(chain().size(), 3u);
    dragCell(*gameScene, 2, 4);
    EXPECT_EQ(chain().size(), 4u);
}

TEST_F(ChainTest, ItemsThatAreNotIdleDoNotJoin) {
    gameScene->place(1, 4).item->born();
    pressCell(*gameScene, 1, 4);
    EXPECT_TRUE(chain().empty());
    pressCell(*gameScene, 1, 3);
    dragCell(*gameScene, 1, 4);
    EXPECT_EQ(chain().size(), 1u);
}

TEST_F(ChainTest, ReleasingFiveScoresThreeAndRecordsTheLongestChain) {
    gameScene->score = 10;
    gameScene->d->longestChain = 4;
    pressCell(*gameScene, 1, 3);
    dragCell(*gameScene, 1, 4);
    dragCell(*gameScene, 2, 5);
    dragCell(*gameScene, 3, 5);
    dragCell(*gameScene, 3, 4);
    const double bar = toolset->barValue();
    releasePointer(*gameScene);
    EXPECT_EQ(gameScene->score, 13);
    EXPECT_EQ(toolset->barValue(), bar + 3);
    EXPECT_EQ(gameScene->d->longestChain, 5);
    EXPECT_TRUE(chain().empty());
    for (const QPoint& cell : {QPoint(3, 1), QPoint(4, 1), QPoint(5, 2), QPoint(5, 3)}) {
        EXPECT_EQ(gameScene->place(cell.y(), cell.x()).item->state, GameItem::DeathScheduled);
    }
    ASSERT_FALSE(gameScene->popups.empty());  // "Longest Chain!"
    gameScene->removeScheduledItems();
    EXPECT_EQ(kindAt(1, 3), -1);
    EXPECT_EQ(kindAt(3, 4), -1);
    EXPECT_EQ(kindAt(3, 1), 1);
    // Five falling pictures, the text and the points.
    EXPECT_EQ(gameScene->popups.size(), 7u);
}

TEST_F(ChainTest, ShortChainsAreDroppedWithoutEffect) {
    pressCell(*gameScene, 1, 3);
    dragCell(*gameScene, 1, 4);
    releasePointer(*gameScene);
    EXPECT_TRUE(chain().empty());
    EXPECT_EQ(gameScene->score, 0);
    EXPECT_EQ(kindAt(1, 3), 0);
    EXPECT_EQ(gameScene->place(1, 3).item->state, GameItem::Idle);
}

TEST_F(ChainTest, AReleaseAndAPressInOneCycleDoNotJoinTheOldChain) {
    pressCell(*gameScene, 1, 3);
    dragCell(*gameScene, 1, 4);  // two blues held
    release(QPoint(1, 1));
    press(cellCentre(2, 6));  // a yellow (1) far away, next gesture
    gameScene->checkMouseActions();
    EXPECT_EQ(chain(), std::vector<QPoint>{QPoint(6, 2)});
    EXPECT_EQ(gameScene->d->chainKind, 1);
    releasePointer(*gameScene);
    EXPECT_EQ(gameScene->score, 0);
    EXPECT_EQ(gameScene->place(1, 3).item->state, GameItem::Idle);
    EXPECT_EQ(gameScene->place(2, 6).item->state, GameItem::Idle);
}

TEST_F(ChainTest, LatchedEventsAreConsumedPressDragReleaseInThreeCycles) {
    press(cellCentre(1, 3));
    move(cellCentre(1, 4));
    release(cellCentre(1, 4));
    gameScene->checkMouseActions();
    EXPECT_EQ(chain().size(), 1u);
    gameScene->checkMouseActions();
    EXPECT_EQ(chain().size(), 2u);
    gameScene->checkMouseActions();
    EXPECT_TRUE(chain().empty());
}

TEST_F(ChainTest, BlockedInputIsNotLatched) {
    gameScene->inputBlocked = 1;
    press(cellCentre(1, 3));
    move(cellCentre(1, 4));
    EXPECT_TRUE(gameScene->pressPoint.isNull());
    EXPECT_TRUE(gameScene->dragPoint.isNull());
    EXPECT_EQ(gameScene->hoverPoint, cellCentre(1, 4));
}

TEST_F(ChainTest, PressesRightOfColumnThirteenGoToTheToolBar) {
    layBoard({"################",  //
              "#00000000000000#",  //
              "################"});
    pressCell(*gameScene, 1, 14);
    EXPECT_TRUE(chain().empty());
    pressCell(*gameScene, 1, 13);
    EXPECT_EQ(chain().size(), 1u);
}

namespace {

// A chain of four blues held on row 2 under a row of reds; the item under one chained column is
// taken away, so that the blue falls out of the chained cell and the red above falls into it.
struct LostItemCase {
    int column;  // where the item under the chain goes
    int kept;    // chain cells that still hold their linked items
    int points;  // what the chain scores
};

class ChainLostItemTest : public ChainTest, public testing::WithParamInterface<LostItemCase> {};

}  // namespace

TEST_P(ChainLostItemTest, TheChainIsCutBackToItsLinkedItems) {
    const LostItemCase c = GetParam();
    layBoard({"#######",  //
              "#22222#",  //
              "#00000#",  //
              "#13451#",  //
              "#######"});
    TraceRecorder trace;
    pressCell(*gameScene, 2, 1);
    dragCell(*gameScene, 2, 2);
    dragCell(*gameScene, 2, 3);
    dragCell(*gameScene, 2, 4);
    ASSERT_EQ(chain().size(), 4u);
    delete gameScene->place(3, c.column).item;
    gameScene->place(3, c.column).item = nullptr;
    gameScene->cycleCountdown = 1;
    cycles(1);  // the slow step lets the column fall by one row
    ASSERT_EQ(kindAt(3, c.column), 0);
    ASSERT_EQ(kindAt(2, c.column), 2);
    EXPECT_TRUE(chain().empty()) << "the chain went on over items it never linked";
    releasePointer(*gameScene);
    cycles(1);
    EXPECT_EQ(gameScene->score, c.points);
    const auto chains = trace.named("chain");
    if (c.kept >= 3) {
        ASSERT_EQ(chains.size(), 1u);
        EXPECT_EQ(chains[0].numbers.at("length"), c.kept);
        EXPECT_EQ(chains[0].numbers.at("kind"), 0);
    } else {
        EXPECT_TRUE(chains.empty());
    }
    // Only linked blues leave the board: the red that fell into the chain stays, and so does the
    // blue that fell out of it.
    EXPECT_EQ(kindAt(2, c.column), 2);
    EXPECT_EQ(kindAt(3, c.column), 0);
    for (int column = 1; column <= 4; ++column) {
        if (column != c.column) {
            const bool removed = c.kept >= 3 && column <= c.kept;
            EXPECT_EQ(kindAt(2, column), removed ? -1 : 0) << "column " << column;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachChainCell, ChainLostItemTest,
                         testing::Values(LostItemCase{4, 3, 1}, LostItemCase{3, 2, 0},
                                         LostItemCase{2, 1, 0}, LostItemCase{1, 0, 0}));

TEST_F(ChainTest, AnUndoRecountsTheKindFromTheLinkedItems) {
    pressCell(*gameScene, 2, 1);  // joker
    dragCell(*gameScene, 2, 2);   // joker
    dragCell(*gameScene, 2, 3);   // magenta
    ASSERT_EQ(gameScene->d->chainKind, 4);
    dragCell(*gameScene, 2, 2);  // undo
    EXPECT_EQ(gameScene->d->chainKind, GameItem::Joker);
    dragCell(*gameScene, 1, 3);  // a blue may now join
    EXPECT_EQ(chain().size(), 3u);
    EXPECT_EQ(gameScene->d->chainKind, 0);
}

TEST_F(ChainTest, RemovalForAPointCountsACellOncePerCycle) {
    gameScene->removeAndCountItemOnly(1, 1);
    gameScene->removeAndCountItemOnly(1, 1);
    gameScene->removeAndCountItemOnly(5, 5);  // outside the field: no item
    EXPECT_EQ(gameScene->score, 1);
    EXPECT_EQ(gameScene->popups.size(), 1u);
    EXPECT_EQ(gameScene->place(1, 1).item->state, GameItem::DeathScheduled);
    gameScene->removeAndCountItem(1, 2);
    gameScene->removeAndCountItem(1, 2);
    EXPECT_EQ(gameScene->score, 1);
    EXPECT_EQ(gameScene->place(1, 2).item->state, GameItem::DeathScheduled);
    gameScene->removeAndCountItem(-1, 40);  // out of the grid: ignored
}
