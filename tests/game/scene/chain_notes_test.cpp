// The chain's notes as the board plays them: a rising link note per new link, a falling one per
// step dragged back, and a higher removal sound for a long chain.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/scene/scene_private.h"
#include "game/sound/game_sound.h"
#include "tests/game/scene/scene_input.h"
#include "tests/game/support/scene_fixture.h"

namespace {

constexpr int kLinkSound = 2;
constexpr int kRemovalSound = 0;

class ChainNotesTest : public SceneFixture {
  protected:
    ChainNotesTest() {
        gameScene->inputBlocked = 0;
        sndEngine->enableSound(true);
        layBoard({"##########",  //
                  "#00000000#",  //
                  "#11111111#",  //
                  "##########"});
    }

    // Releases the chain and runs the removal step of the same cycle.
    void releaseChain() {
        releasePointer(*gameScene);
        gameScene->removeScheduledItems();
    }

    // Semitones above the recorded sound of every traced sound of that id, in order.
    static std::vector<long> risesOf(const TraceRecorder& trace, int id) {
        std::vector<long> rises;
        for (const TraceRecorder::Event& e : trace.named("sound")) {
            if (e.numbers.at("id") == id) {
                rises.push_back(std::lround(12.0 * std::log2(e.decimals.at("pitch"))));
            }
        }
        return rises;
    }
};

// Sounds 2, 20 and 21 are the rotating copies of the link sound.
std::vector<long> linkRises(const TraceRecorder& trace) {
    std::vector<long> rises;
    for (const TraceRecorder::Event& e : trace.named("sound")) {
        const long long id = e.numbers.at("id");
        if (id == kLinkSound || id == 20 || id == 21) {
            rises.push_back(std::lround(12.0 * std::log2(e.decimals.at("pitch"))));
        }
    }
    return rises;
}

}  // namespace

TEST_F(ChainNotesTest, AChainOfEightRisesAndFallsWhenDraggedBackByTwo) {
    TraceRecorder trace;
    pressCell(*gameScene, 1, 1);
    for (int column = 2; column <= 8; ++column) {
        dragCell(*gameScene, 1, column);
    }
    dragCell(*gameScene, 1, 7);
    dragCell(*gameScene, 1, 6);
    ASSERT_EQ(gameScene->d->chain.size(), 6u);
    EXPECT_EQ(linkRises(trace), (std::vector<long>{0, 0, 1, 2, 3, 4, 5, 6, 5, 4}));
    dragCell(*gameScene, 1, 7);
    EXPECT_EQ(linkRises(trace).back(), 5);
}

TEST_F(ChainNotesTest, RefusedCellsPlayNoNote) {
    TraceRecorder trace;
    pressCell(*gameScene, 1, 1);
    dragCell(*gameScene, 1, 2);
    dragCell(*gameScene, 2, 3);  // another colour
    dragCell(*gameScene, 1, 4);  // not a neighbour
    dragCell(*gameScene, 1, 2);  // already the last cell
    EXPECT_EQ(linkRises(trace), (std::vector<long>{0, 0}));
}

TEST_F(ChainNotesTest, OnlyAChainOfEightOrMoreIsRemovedHigher) {
    const struct {
        int length;
        std::vector<long> removalRises;
    } cases[] = {{3, {0}}, {7, {0}}, {8, {2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        layBoard({"##########",  //
                  "#00000000#",  //
                  "#11111111#",  //
                  "##########"});
        TraceRecorder trace;
        pressCell(*gameScene, 1, 1);
        for (int column = 2; column <= c.length; ++column) {
            dragCell(*gameScene, 1, column);
        }
        releaseChain();
        EXPECT_EQ(risesOf(trace, kRemovalSound), c.removalRises);
        // A later removal that is no chain's (a tool's, a faller's) sounds as recorded.
        gameScene->removeAndCountItem(2, 1);
        gameScene->removeScheduledItems();
        EXPECT_EQ(risesOf(trace, kRemovalSound).back(), 0);
    }
}

TEST_F(ChainNotesTest, EachNewLinkTicksAndARemovedChainBuzzes) {
    TraceRecorder trace;
    pressCell(*gameScene, 1, 1);
    dragCell(*gameScene, 1, 2);
    dragCell(*gameScene, 1, 3);
    dragCell(*gameScene, 2, 4);  // another colour: refused
    dragCell(*gameScene, 1, 2);  // dragged back: no new link
    dragCell(*gameScene, 1, 3);
    releaseChain();
    std::vector<long long> vibrations;
    for (const TraceRecorder::Event& e : trace.named("vibrate")) {
        vibrations.push_back(e.numbers.at("ms"));
    }
    EXPECT_EQ(vibrations, (std::vector<long long>{12, 12, 12, 12, 40}));
    // With the sound switch off the fruit link and go without a touch.
    TraceRecorder silent;
    sndEngine->enableSound(false);
    pressCell(*gameScene, 2, 1);
    dragCell(*gameScene, 2, 2);
    dragCell(*gameScene, 2, 3);
    releaseChain();
    EXPECT_TRUE(silent.named("vibrate").empty());
}
