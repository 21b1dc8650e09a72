// What the game calls out at a level's end and on the board: the interstitial advertisement once
// for every result and never without one, and the sounds of a longest chain, a removal and a won
// level.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/core/signal_ids.h"
#include "game/scene/scene_private.h"
#include "game/toolkit/buttons.h"
#include "game/ui/menu_widget.h"
#include "tests/game/support/scene_fixture.h"

namespace {

enum class Act {
    LoseOnTime,
    Win,
    BackKey,
    Pause,
    ChainOfFive,
    RemovalOfNothing,
    RemovalOfThree,
};

class ResultCallsTest : public SceneFixture {
  protected:
    void startLevel(int n) {
        // The level goes into the record before the signal, because Continue starts the level that
        // the record holds.
        record()->level = n;
        QObject::emitSignal(gameScene->menu.get(), signal_id::kMenuContinue);
        finishStartup();
    }
    // A failed ASSERT in here leaves only act(), not the test that called it, so the caller's
    // checks still run.
    void act(Act a) {
        switch (a) {
            case Act::LoseOnTime:
                // Forty frames make a second, so two seconds take 80 frames, and one more carries
                // the clock past the end.
                gameScene->timeLeft = 2;
                frames(2 * 40 + 1);
                ASSERT_TRUE(gameScene->resultsShown);
                break;
            case Act::Win:
                clearTargets();
                frames(5);
                ASSERT_TRUE(gameScene->resultsShown);
                break;
            case Act::BackKey:
                gameScene->backToMainMenu();
                break;
            case Act::Pause: {
                const QRect button = gameScene->pauseButton->geometory();
                // Five pixels inside the corner, so that the press lands within the button
                // wherever the scene has placed it.
                press(QPoint(button.x() + 5, button.y() + 5));
                frames(40);
                break;
            }
            case Act::ChainOfFive:  // the blues of row 1 laid by layRows
                // A cycle runs after every pointer event, so that the scene takes in each cell
                // before the pointer moves to the next. The press takes column 1 and the loop
                // columns 2 to 5, five cells in all.
                press(cellCentre(1, 1));
                cycles(1);
                for (int c = 2; c <= 5; ++c) {
                    move(cellCentre(1, c));
                    cycles(1);
                }
                release(cellCentre(1, 5));
                cycles(1);
                break;
            case Act::RemovalOfNothing:
                gameScene->removeScheduledItems();
                break;
            case Act::RemovalOfThree:
                // Three items are marked first and removed by one call, which is how the test
                // tells a sound per removal step from a sound per item.
                for (int c = 1; c <= 3; ++c) {
                    gameScene->place(2, c).item->scheduleDeath();
                }
                gameScene->removeScheduledItems();
                break;
        }
    }
    // A row of five blues over rows of other colours.
    void layRows() {
        layBoard({"#######",  //
                  "#000001",  //
                  "#123451",  //
                  "#234512",  //
                  "#######"});
    }
    // The names of the recorded events among those given, in order.
    static std::vector<std::string> sequence(const std::vector<std::string>& names) {
        // Events form the outer loop, so the result follows the order in which they happened and
        // not the order of the names. A name given twice would be listed twice.
        std::vector<std::string> out;
        for (const TraceRecorder::Event& e : TraceRecorder::sm_events) {
            for (const std::string& name : names) {
                if (e.name == name) {
                    out.push_back(name);
                }
            }
        }
        return out;
    }
    // Adds 1 for each sound event whose id matches. An event without an id would throw from at()
    // instead of being skipped.
    static int soundsPlayed(const TraceRecorder& trace, int id) {
        int count = 0;
        for (const TraceRecorder::Event& e : trace.named("sound")) {
            count += e.numbers.at("id") == id;
        }
        return count;
    }
};

}  // namespace

// Each case compares the whole list of calls, so a second interstitial, or one that comes before
// its result, fails just as a missing one does.
TEST_F(ResultCallsTest, TheInterstitialFollowsEveryResultAndNothingElse) {
    const struct {
        const char* name;
        int level;
        Act end;
        std::vector<std::string> calls;  // level results and interstitial calls, in order
    } cases[] = {
        {"lost on time", 2, Act::LoseOnTime, {"level-failed", "interstitial"}},
        {"last level lost on time", 50, Act::LoseOnTime, {"level-failed", "interstitial"}},
        {"won", 2, Act::Win, {"level-won", "interstitial"}},
        {"pack won", 50, Act::Win, {"level-won", "interstitial"}},
        {"left with the back key", 2, Act::BackKey, {}},
        {"paused", 2, Act::Pause, {}},
    };
    for (const auto& c : cases) {
        startLevel(c.level);
        // Created after startLevel and anew for each case, so that the events of the set-up are
        // not counted.
        TraceRecorder trace;
        frames(40);  // a second of play
        act(c.end);
        // Two more seconds with the dialog up give a repeated interstitial time to appear in the
        // trace.
        frames(80);  // the dialog, if any, stays up
        EXPECT_EQ(sequence({"level-failed", "level-won", "interstitial"}), c.calls) << c.name;
        // Back to the menu, from which the next case continues into its own level.
        gameScene->backToMainMenu();
    }
}

// A chain of five sounds as the longest after a 4 but not after a 5, so equalling the record is
// not enough.
TEST_F(ResultCallsTest, SoundsOfALongestChainARemovalAndAWin) {
    constexpr int kRemoval = 0;
    constexpr int kLongestChain = 18;
    constexpr int kLevelWon = 16;
    constexpr int kLevelFailed = 15;
    const struct {
        const char* name;
        int longestBefore;  // the pack's longest chain before the act
        Act act;
        std::vector<std::pair<int, int>> sounds;  // id, times played
    } cases[] = {
        {"a chain longer than any before",
         4,
         Act::ChainOfFive,
         {{kLongestChain, 1}, {kRemoval, 1}, {kLevelWon, 0}}},
        {"a chain as long as the longest",
         5,
         Act::ChainOfFive,
         {{kLongestChain, 0}, {kRemoval, 1}}},
        {"a removal step with nothing to remove", 4, Act::RemovalOfNothing, {{kRemoval, 0}}},
        {"a removal step removing three items", 4, Act::RemovalOfThree, {{kRemoval, 1}}},
        {"a won level", 4, Act::Win, {{kLevelWon, 1}, {kLevelFailed, 0}, {kLongestChain, 0}}},
        {"a lost level", 4, Act::LoseOnTime, {{kLevelFailed, 1}, {kLevelWon, 0}}},
    };
    for (const auto& c : cases) {
        startLevel(2);
        // The board and the longest chain are set once the level has started, as its set-up would
        // otherwise be free to replace them.
        layRows();
        gameScene->d->longestChain = c.longestBefore;
        TraceRecorder trace;
        act(c.act);
        // Just the listed ids are checked; a case says nothing about other sounds that its act may
        // play.
        for (const auto& [id, times] : c.sounds) {
            EXPECT_EQ(soundsPlayed(trace, id), times) << c.name << ", sound " << id;
        }
        gameScene->backToMainMenu();
    }
}
