// The hint manager: offering each hint once per player, the player's list of offered hints, and
// the balloons' life from the queue to their dismissal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/trace.h"
#include "game/display/scaler.h"
#include "game/effects/particles.h"
#include "game/profile/game_profile.h"
#include "game/ui/hint_control.h"
#include "tests/game/support/world_fixture.h"

namespace {

// Drives the hint control of a built world through the life of a balloon: scheduling puts it in
// the queue and notes its key in the player's list, execute moves it on screen, and a press or a
// level set-up removes it. The player's shownHints is the other side of each hint's active flag,
// read by readProfile and filled by writeProfile. Trace events are collected through a sink that
// the fixture installs for the length of one test.
const std::vector<std::string> kSomeHints = {"TargetHint", "TimeHint",   "ToolBarHint",
                                             "ToolsHint",  "JockerHint", "NumberHint"};

// At namespace scope because recordHint is a plain function with no fixture to write to; the
// fixture empties it before each test.
std::vector<std::string> tracedHints;

// Accepts only a "hint" event with a single text field. The count is tested before fields[0] is
// touched, so an event without fields is never read past its end.
void recordHint(const char* event, const TraceField* fields, size_t count) {
    if (std::string(event) == "hint" && count == 1 && fields[0].kind == TraceField::Text) {
        tracedHints.push_back(fields[0].text);
    }
}

class HintControlTest : public WorldFixture {
  protected:
    // Registers the pictures before the world is built, then reads the profile so that the hints'
    // active flags match the current player. The sink goes in last, after the list is emptied, so
    // that nothing from the set-up is recorded.
    HintControlTest() {
        for (int i = 1; i <= 7; ++i) {
            headless.addPicture("flare" + std::to_string(i) + ".png", 8, 8);
        }
        headless.addPicture("hint-balloon.png", 64, 48);
        // The tests need the profile for player(), the hints for hintControl and the particles for
        // the emitters counted after a press.
        buildWorld(GameWorld::kScaling | GameWorld::kProfile | GameWorld::kHints |
                   GameWorld::kParticles);
        hints = hintControl;
        hints->readProfile(player());
        tracedHints.clear();
        setTraceSink(recordHint);
    }
    // Takes the recorder out again so that later tests do not trace into this file's list.
    ~HintControlTest() override { setTraceSink(nullptr); }

    PlayerInfo* player() { return gameProfile->currentPlayer(); }
    // Brings every queued balloon on screen.
    void showQueued() { hints->shown.splice(hints->shown.end(), hints->queue); }

    GameHintControl* hints = nullptr;  // the world's
};

TEST_F(HintControlTest, EveryKeyFindsItsRecord) {
    EXPECT_EQ(hints->hints.size(), 18u);
    const struct {
        const char* key;
        const HintInfo* record;
    } cases[] = {{"TargetHint", &hints->targetHint},
                 {"LevelsHint", &hints->levelsHint},
                 {"LongestChainHint", &hints->longestChainHint},
                 {"ToolHint0", &hints->toolHints[0]},
                 {"ToolHint6", &hints->toolHints[6]}};
    for (const auto& c : cases) {
        EXPECT_EQ(hints->hint(c.key), c.record) << c.key;
    }
    // The tool hints run from 0 to 6; a key past the end gives null, not a neighbouring record.
    EXPECT_EQ(hints->hint("ToolHint7"), nullptr);
    EXPECT_EQ(hints->targetHint.pos, QPoint(470, 190));
    EXPECT_EQ(hints->timeHint.size, QSize(360, 170));
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(hints->targetHint.text.rfind("<span class='head'>Simple targets</span><br><br>", 0),
              0u);
}

TEST_F(HintControlTest, SchedulingSkipsHintsThePlayerWasOffered) {
    player()->shownHints = {"TimeHint", "ToolHint3"};
    hints->readProfile(player());
    for (const std::string& key : kSomeHints) {
        hints->scheduleHint(key);
    }
    // Six keys are scheduled and TimeHint is already on the list, so five balloons are queued.
    EXPECT_EQ(hints->queue.size(), kSomeHints.size() - 1);
    std::vector<std::string> expected = kSomeHints;
    // ToolHint3 is not scheduled here but was offered before, so it has to survive the rewriting
    // of the list. The comparison is with sorted keys, since the list comes out in key order and
    // not in the order of offering.
    expected.push_back("ToolHint3");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(player()->shownHints, expected);
}

TEST_F(HintControlTest, AHintIsOfferedOnce) {
    hints->scheduleHint(hints->longestChainHint);
    ASSERT_EQ(hints->queue.size(), 1u);
    // The hint counts as offered from the moment it is queued, before any balloon is on screen.
    EXPECT_EQ(player()->shownHints, std::vector<std::string>{"LongestChainHint"});
    hints->scheduleHint("LongestChainHint");
    EXPECT_EQ(hints->queue.size(), 1u);
    EXPECT_EQ(player()->shownHints, std::vector<std::string>{"LongestChainHint"});
    hints->scheduleHint("NoSuchHint");
    EXPECT_EQ(hints->queue.size(), 1u);
}

TEST_F(HintControlTest, ReadingSkipsUnknownKeysAndReactivatesTheRest) {
    // Switches every hint off first, so a hint found active afterwards must have been turned on by
    // readProfile itself.
    hints->activateAllHints(false);
    player()->shownHints = {"FromAnotherVersion", "TimeHint"};
    hints->readProfile(player());
    for (const auto& entry : hints->hints) {
        EXPECT_EQ(entry.second->active, entry.first != "TimeHint") << entry.first;
    }
    hints->writeProfile(player());
    // The list is rebuilt from the hints the control knows, so the unknown key is gone after one
    // read and write.
    EXPECT_EQ(player()->shownHints, std::vector<std::string>{"TimeHint"});
}

TEST_F(HintControlTest, ActivateHintsSetsOnlyTheListedKeys) {
    hints->activateHints({"ColorHint", "ToolHint5", "Unknown"}, false);
    hints->writeProfile(player());
    EXPECT_EQ(player()->shownHints, (std::vector<std::string>{"ColorHint", "ToolHint5"}));
    hints->activateAllHints(false);
    hints->activateHints({"ColorHint"}, true);
    hints->writeProfile(player());
    // All 18 hints are switched off and ColorHint alone is turned on again, which leaves 17 on the
    // list.
    EXPECT_EQ(player()->shownHints.size(), 17u);
    EXPECT_EQ(std::count(player()->shownHints.begin(), player()->shownHints.end(), "ColorHint"), 0);
}

TEST_F(HintControlTest, APressDismissesEveryShownBalloonWithABurst) {
    hints->scheduleHint("TargetHint");
    hints->scheduleHint("TimeHint");
    // Puts two balloons on screen at once, a state execute does not produce because it shows one
    // at a time; the showing flag is therefore set by hand.
    showQueued();
    hints->showing = true;
    // Copied before the press, as the balloon is gone from the list afterwards.
    const QRect first = hints->shown.front()->rect();
    EXPECT_EQ(hints->mouseClick(QPoint(1, 1), 1), 1);
    EXPECT_TRUE(hints->shown.empty());
    EXPECT_FALSE(hints->showing);
    ASSERT_EQ(partControl->emitters.size(), 2u);
    const ParticleEmitterPrivate* burst = partControl->emitters[0]->d;
    EXPECT_EQ(burst->count, 150);
    EXPECT_EQ(burst->duration, 20);
    EXPECT_DOUBLE_EQ(burst->opacityShift, 0.5);
    EXPECT_EQ(burst->x, first.center().x());

    // With nothing on screen the press still returns 1 but adds no burst.
    EXPECT_EQ(hints->mouseClick(QPoint(500, 500), 1), 1);
    EXPECT_EQ(partControl->emitters.size(), 2u);
}

TEST_F(HintControlTest, QueuedBalloonsComeOnScreenOneAtATime) {
    const std::vector<std::string> keys = {"TargetHint", "TimeHint", "ToolBarHint"};
    for (const std::string& key : keys) {
        hints->scheduleHint(key);
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(hints->execute(), 1) << i;
        // A shown balloon holds the rest back.
        EXPECT_EQ(hints->execute(), 1) << i;
        ASSERT_EQ(hints->shown.size(), 1u);
        EXPECT_EQ(hints->shown.front()->key, keys[i]);
        EXPECT_EQ(hints->queue.size(), keys.size() - 1 - i);
        EXPECT_TRUE(hints->showing);
        // Without the press the shown balloon would keep the next one in the queue.
        hints->mouseClick(QPoint(0, 0), 1);
    }
    EXPECT_EQ(hints->execute(), 0);
    EXPECT_FALSE(hints->showing);
    // Two execute calls were made for each balloon, yet every key is traced once and in the order
    // of scheduling.
    EXPECT_EQ(tracedHints, keys);
}

TEST_F(HintControlTest, LevelSetUpDiscardsQueuedAndShownBalloons) {
    hints->scheduleHint("TargetHint");
    showQueued();
    hints->scheduleHint("JockerHint");
    hints->init();
    EXPECT_TRUE(hints->queue.empty());
    EXPECT_TRUE(hints->shown.empty());
    EXPECT_EQ(hints->execute(), 0);
}

TEST_F(HintControlTest, BalloonsAreScaledAndFadeInToJustAboveNinetyPercent) {
    // The axes scale separately: x by 2048 / 1024 = 2 and y by 384 / 768 = 0.5, so 460 x 320
    // becomes 920 x 160.
    scaler->rescale(2048, 384);
    HintPainter balloon(HintInfo(QPoint(282, 240), QSize(460, 320), "text"), hints->pictures);
    EXPECT_EQ(balloon.pixmap.size(), QSize(920, 160));
    EXPECT_EQ(balloon.rect(), QRect(564, 120, 920, 160));
    EXPECT_DOUBLE_EQ(balloon.opacity, 0.0);
    QPainter painter;
    int repaints = 0;
    // The limit of 100 ends the loop if the opacity ever stops short of 0.9.
    while (balloon.opacity < 0.9 && repaints < 100) {
        balloon.paint(painter);
        ++repaints;
    }
    EXPECT_EQ(repaints, 18);
    const double settled = balloon.opacity;
    EXPECT_GT(settled, 0.9);
    // A further repaint must leave the opacity where it settled, short of fully opaque, and hand
    // the same value to the painter.
    balloon.paint(painter);
    EXPECT_DOUBLE_EQ(balloon.opacity, settled);
    EXPECT_DOUBLE_EQ(painter.opacity(), settled);
}

}  // namespace
