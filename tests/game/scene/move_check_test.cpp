// The move check and what follows from it: finding a chain of three by the chain rules, the
// highlight shown after 10 s without a removed chain, and the board that shuffles itself when it
// offers no chain at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/core/qtimer.h"
#include "game/core/signal_ids.h"
#include "game/scene/scene_private.h"
#include "game/ui/menu_widget.h"
#include "tests/game/scene/scene_input.h"
#include "tests/game/support/scene_fixture.h"

namespace {

// Checks how the scene finds a chain of three and what it does with the answer. Hand-laid boards
// first go straight to checkAvailableMoves, which returns whether a chain exists and leaves its
// cells in moveCell1 to moveCell3. The later tests let cycles or frames run and watch the
// consequences: a settled board without a chain is shuffled, a board that cannot be helped stops
// shuffling, and a found chain is highlighted after a wait. Shuffles and removed chains are
// counted through a TraceRecorder, which has to exist before the steps it should observe.
struct CheckCase {
    const char* label;
    std::vector<std::string> board;
    bool found;
};

// The found cells are tested against the chain rules instead of a fixed answer, so a different
// search order that finds another valid chain still passes.
class MoveCheckTest : public SceneFixture, public ::testing::WithParamInterface<CheckCase> {
  protected:
    // Whether the three highlight cells hold idle, non-faller items that a player could link in
    // this order into one chain.
    bool highlightIsAChain() {
        const QPoint cells[] = {gameScene->moveCell1, gameScene->moveCell2, gameScene->moveCell3};
        // Joker stands for no kind fixed yet. The first ordinary item sets the kind and later ones
        // must match it: 0, J, 0 passes, while 0, J, 1 fails at the last cell.
        int kind = GameItem::Joker;
        for (int i = 0; i < 3; ++i) {
            const QPoint& cell = cells[i];
            // Cells of -1 mean that no chain is stored, and must be rejected before they are used
            // as board indexes.
            if (cell.x() < 0 || cell.y() < 0) {
                return false;
            }
            // A QPoint holds the column in x and the row in y, whereas place takes the row first.
            const GameItem* item = gameScene->place(cell.y(), cell.x()).item;
            if (item == nullptr || item->state != GameItem::Idle ||
                item->kind == GameItem::Faller) {
                return false;
            }
            if (i > 0) {
                const QPoint& last = cells[i - 1];
                // A step of at most one in both directions allows diagonals: (1, 1) to (2, 2) is a
                // link, (1, 1) to (1, 3) is not.
                if (std::abs(cell.x() - last.x()) > 1 || std::abs(cell.y() - last.y()) > 1) {
                    return false;
                }
            }
            if (item->kind != GameItem::Joker) {
                if (kind != GameItem::Joker && kind != item->kind) {
                    return false;
                }
                kind = item->kind;
            }
        }
        // Going one step out and back would pass the neighbour test, so the first and last cells
        // must differ.
        return cells[0] != cells[2];
    }
};

TEST_P(MoveCheckTest, FindsAChainOfThreeByTheChainRules) {
    const CheckCase& param = GetParam();
    layBoard(param.board);
    EXPECT_EQ(gameScene->checkAvailableMoves(), param.found);
    if (param.found) {
        EXPECT_TRUE(highlightIsAChain());
    } else {
        // A failed check must leave no partial chain behind, since the highlight takes its cells
        // from these three fields.
        for (const QPoint& cell :
             {gameScene->moveCell1, gameScene->moveCell2, gameScene->moveCell3}) {
            EXPECT_EQ(cell, QPoint(-1, -1));
        }
    }
}

// In the tiled board equal kinds lie two cells apart, so no two of them touch. BentPath and
// DiagonalsAndABend have touching diagonal pairs but no third item of the kind. DiagonalThenDown
// links the zeros at (1, 1), (2, 2) and (3, 2), mixing a diagonal with a straight step. Fallers
// fail even as a row of three of their own, and in AcrossAGap the third zero is two columns from
// the second.
INSTANTIATE_TEST_SUITE_P(
    Boards, MoveCheckTest,
    ::testing::Values(CheckCase{"TilesOfFourKinds",
                                {"######", "#0101#", "#2323#", "#0101#", "#2323#", "######"},
                                false},
                      CheckCase{"Row", {"#####", "#000#", "#####"}, true},
                      CheckCase{"BentPath", {"#####", "#01.#", "#10.#", "#####"}, false},
                      CheckCase{"DiagonalsAndABend", {"#####", "#012#", "#103#", "#####"}, false},
                      CheckCase{
                          "DiagonalThenDown", {"#####", "#01.#", "#20.#", "#.0.#", "#####"}, true},
                      CheckCase{"JokerBetweenTwoOfAKind", {"#####", "#0J0#", "#####"}, true},
                      CheckCase{"JokerBetweenTwoKinds", {"#####", "#0J1#", "#####"}, false},
                      CheckCase{"ThreeJokers", {"#####", "#JJJ#", "#####"}, true},
                      CheckCase{"FallersNeverJoin", {"#####", "#0F0#", "#FFF#", "#####"}, false},
                      CheckCase{"AcrossAGap", {"######", "#00.0#", "######"}, false}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.label; });

class MoveCheckStateTest : public SceneFixture {};

TEST_F(MoveCheckStateTest, ItemsThatAreNotIdleDoNotCount) {
    layBoard({"#####", "#000#", "#####"});
    // The row would be a chain if all three were idle. With the middle one falling, the outer two
    // are two columns apart and cannot link past it.
    gameScene->place(1, 2).item->state = GameItem::Falling;
    EXPECT_FALSE(gameScene->checkAvailableMoves());
}

// A running level whose board has four kinds tiled two by two: no chain anywhere.
class StuckBoardTest : public SceneFixture {
  protected:
    // The assertion guards the premise of these tests: if the layout ever offered a chain, the
    // absence of a shuffle would prove nothing.
    void layStuckBoard() {
        layBoard({"######", "#0101#", "#2323#", "#0101#", "#2323#", "######"});
        ASSERT_FALSE(gameScene->checkAvailableMoves());
    }
    // Lists the kinds row by row, with -1 for a cell without an item, so that two lists differ
    // when items merely change places.
    std::vector<int> kinds() {
        std::vector<int> out;
        for (int r = 0; r < gameScene->rows; ++r) {
            for (int c = 0; c < gameScene->columns; ++c) {
                out.push_back(kindAt(r, c));
            }
        }
        return out;
    }
    std::vector<unsigned int> flags() {
        std::vector<unsigned int> out;
        for (const PlaceInfo& cell : gameScene->cells) {
            out.push_back(cell.flags);
        }
        return out;
    }
    // One slow step (with the cycles around it).
    void slowStep() {
        // The slow step comes when the countdown runs out; setting it to 1 brings it within the
        // single cycle that follows.
        gameScene->cycleCountdown = 1;
        cycles(1);
    }
};

TEST_F(StuckBoardTest, ShufflesWithTheMixersSoundUntilAChainExists) {
    layStuckBoard();
    TraceRecorder trace;
    const std::vector<int> before = kinds();
    const std::vector<unsigned int> flagsBefore = flags();
    // Sounds played before the shuffling are subtracted later, so that one mixer sound per shuffle
    // can be demanded.
    const int mixerSounds = effectsPlayed("mixer.wav");
    // One shuffle may leave the board stuck again, so several slow steps are allowed; the limit of
    // 20 keeps a broken shuffle from looping forever.
    for (int i = 0; i < 20 && !gameScene->checkAvailableMoves(); ++i) {
        slowStep();
    }
    const size_t shuffles = trace.named("shuffle").size();
    ASSERT_GE(shuffles, 1u);
    EXPECT_TRUE(gameScene->checkAvailableMoves()) << "still no chain after " << shuffles;
    EXPECT_EQ(effectsPlayed("mixer.wav") - mixerSounds, static_cast<int>(shuffles));
    // The order matters here: the unsorted list shows that items moved, and only then is it sorted
    // to show that the same items are still present.
    std::vector<int> after = kinds();
    EXPECT_NE(after, before);
    std::vector<int> sortedBefore = before;
    std::sort(sortedBefore.begin(), sortedBefore.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, sortedBefore) << "items were made or lost";
    EXPECT_EQ(flags(), flagsBefore) << "cells kept their own flags";
    EXPECT_FALSE(gameScene->popups.empty()) << "moved cells show the mixer's popups";

    // A board with a chain is left alone.
    const std::vector<int> settled = kinds();
    for (int i = 0; i < 5; ++i) {
        slowStep();
    }
    EXPECT_EQ(kinds(), settled);
    EXPECT_EQ(trace.named("shuffle").size(), shuffles);
}

// The states in which a board without a chain has to be left as it is, because it is still
// changing or the player is in the middle of a move.
enum class Busy { ChainBeingBuilt, ItemFadingIn, StartUp };

class StuckButBusyTest : public StuckBoardTest, public ::testing::WithParamInterface<Busy> {};

TEST_P(StuckButBusyTest, AnUnsettledBoardIsNotShuffled) {
    layStuckBoard();
    switch (GetParam()) {
        case Busy::ChainBeingBuilt:
            // A single selected cell is enough to count as a chain in progress; a shuffle now
            // would swap the item under the player's selection.
            gameScene->d->chain = {QPoint(1, 1)};
            break;
        case Busy::ItemFadingIn:
            gameScene->place(4, 4).item->state = GameItem::Born;
            break;
        case Busy::StartUp:
            gameScene->startupFlag = 1;
            break;
    }
    TraceRecorder trace;
    const std::vector<int> before = kinds();
    slowStep();
    EXPECT_EQ(kinds(), before);
    EXPECT_TRUE(trace.named("shuffle").empty());
}

INSTANTIATE_TEST_SUITE_P(Reasons, StuckButBusyTest,
                         ::testing::Values(Busy::ChainBeingBuilt, Busy::ItemFadingIn,
                                           Busy::StartUp));

// A level whose field cells never touch: no shuffle can make a chain, so the shuffling stops.
std::string isolatedCellsLevel() {
    // The section number is 268435200 plus the level, here 268435204 for level 4, which the test
    // must also put in the record.
    std::string text = "ZVT1 50 0 0\n" + std::to_string(268435200 + 4) + " 6 10 7 7\n";
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            // Odd rows and odd columns give nine cells, such as (1, 1), (1, 3) and (3, 1).
            // Neighbours are two apart, even diagonally, so no arrangement of items can link them.
            text += (r % 2 == 1 && c % 2 == 1) ? "1 " : "0 ";
        }
        text += "\n";
    }
    return text + "268435455\n";
}

TEST_F(StuckBoardTest, ALevelThatCanNeverChainGivesUpShuffling) {
    writeSceneFile(isolatedCellsLevel());
    // Continue starts the level stored in the record, so the record and the scene file must be in
    // place before the signal is sent.
    record()->level = 4;
    QObject::emitSignal(gameScene->menu.get(), signal_id::kMenuContinue);
    ASSERT_EQ(gameScene->levelNumber, 4);
    finishStartup();
    TraceRecorder trace;
    // By the timing test below, 400 frames are about 10 s of play. The first stretch lets the
    // shuffling start and give up; the second must add no further shuffle.
    frames(400);
    const size_t shuffles = trace.named("shuffle").size();
    EXPECT_GE(shuffles, 1u);
    EXPECT_FALSE(gameScene->checkAvailableMoves());
    frames(400);
    EXPECT_EQ(trace.named("shuffle").size(), shuffles) << "the shuffling never stops";
    int items = 0;
    for (const PlaceInfo& cell : gameScene->cells) {
        items += cell.item != nullptr ? 1 : 0;
    }
    // Items must remain on the board, otherwise the shuffling could have ended simply because
    // nothing was left to shuffle.
    EXPECT_GE(items, 2);
}

// The highlight in play: shown 10 s after the level's start, hidden by a removed chain.
class MoveHighlightTimingTest : public SceneFixture {};

TEST_F(MoveHighlightTimingTest, ShowsAfterTenSecondsAndARemovedChainRestartsTheWait) {
    record()->level = 2;
    QObject::emitSignal(gameScene->menu.get(), signal_id::kMenuContinue);
    finishStartup();
    // Replaces the level's own items with a known board whose row 1 offers three zeros. The wait
    // goes on from the level's start, as laying the board does not restart it.
    layBoard({"######", "#0001#", "#1123#", "#2323#", "######"});
    // The limit of 10 s falls between frame 395 and frame 405, at about 25 ms a frame, so the two
    // checks enclose it closely.
    frames(395);
    EXPECT_FALSE(gameScene->moveVisible) << "shown before 10 s";
    frames(10);
    ASSERT_TRUE(gameScene->moveVisible);
    EXPECT_TRUE(gameScene->moveCell1.x() >= 0 && gameScene->moveCell3.x() >= 0);

    TraceRecorder trace;
    // Drags over the three zeros in columns 1 to 3 of row 1, running a frame through the callback;
    // the release on the last cell then completes the chain.
    dragAlongRow(*gameScene, 1, 1, 3, [this] { frames(1); });
    release(cellCentre(1, 3));
    frames(1);
    ASSERT_EQ(trace.named("chain").size(), 1u) << "the chain was not removed";
    EXPECT_FALSE(gameScene->moveVisible) << "the removed chain leaves the highlight up";
    EXPECT_TRUE(gameScene->moveCheckTimer->isActive());
    // After more than 10 s of waiting, a small elapsed value shows that the timer was started
    // afresh and not just left running.
    EXPECT_LT(gameScene->moveCheckTimer->elapsed, 100);
}

}  // namespace
