// The lessons: the seen list in the store (under its own key, once per player across launches,
// safe against a damaged text), the hand guide of the first chain (its loop over three cells, its
// Skip within the window and a finger's size), and how the guide and the balloons follow each
// other: no balloon during the first chain, the targets' balloon after it, Skip for good.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/core/trace.h"
#include "game/display/scaler.h"
#include "game/profile/game_profile.h"
#include "game/profile/lesson_store.h"
#include "game/ui/hint_control.h"
#include "tests/game/support/world_fixture.h"

namespace {

// Covers the lessons from their stored text to the guide on screen. The list parser is tested
// alone, then a built world shows how scheduling writes the store, how readProfile turns stored
// keys into inactive hints, and how the hand guide holds balloons back until its first chain is
// done. The remaining tests call the guide's static functions for pose and layout and need no
// world. In the world tests the guide is polled by execute, so setting the chained flag takes
// effect only with the following calls.
TEST(LessonListTest, ParsesKeysAndDropsWhatIsNoKey) {
    // Empty entries between commas are passed over without counting as bad, and a repeated key
    // collapses in the set. "bad key!" and the two stray bytes are one bad entry each, hence 2.
    // The long run of letters is refused for its length alone, and the good key after it is still
    // read.
    const struct {
        const char* text;
        std::set<std::string> keys;
        int bad;
    } cases[] = {
        {"", {}, 0},
        {"TimeHint", {"TimeHint"}, 0},
        {"TimeHint,PlayHint,TimeHint", {"PlayHint", "TimeHint"}, 0},
        {",,TargetHint,,", {"TargetHint"}, 0},
        {"bad key!,ToolHint3,\xff\xfe", {"ToolHint3"}, 2},
        {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA,Ok", {"Ok"}, 1},
    };
    for (const auto& c : cases) {
        // Starts at -1 so that a row expecting 0 proves the parser wrote the count.
        int bad = -1;
        EXPECT_EQ(parseLessonList(c.text, &bad), c.keys) << c.text;
        EXPECT_EQ(bad, c.bad) << c.text;
    }
    // The text comes out in the set's sorted order, so equal sets always give equal texts.
    EXPECT_EQ(lessonListText({"TimeHint", "PlayHint"}), "PlayHint,TimeHint");
    EXPECT_EQ(parseLessonList(lessonListText({"A1", "B2"})), (std::set<std::string>{"A1", "B2"}));
}

std::vector<std::string> tracedHints;
int skips = 0;

// A hint event may carry further fields here; only the first one, the key, is kept. A skip is
// counted whatever its fields are.
void recordLessons(const char* event, const TraceField* fields, size_t count) {
    if (std::string(event) == "hint" && count >= 1 && fields[0].kind == TraceField::Text) {
        tracedHints.push_back(fields[0].text);
    } else if (std::string(event) == "lessons-skipped") {
        ++skips;
    }
}

class LessonsTest : public WorldFixture {
  protected:
    // The recorded keys and the skip count outlive a single test, so both are reset before the
    // sink starts to fill them.
    LessonsTest() {
        headless.addPicture("hint-balloon.png", 64, 48);
        buildWorld(GameWorld::kScaling | GameWorld::kProfile | GameWorld::kHints);
        hints = hintControl;
        hints->readProfile(player());
        tracedHints.clear();
        skips = 0;
        setTraceSink(recordLessons);
    }
    ~LessonsTest() override { setTraceSink(nullptr); }

    PlayerInfo* player() { return gameProfile->currentPlayer(); }
    // Reads the raw text in the engine's store, which shows what would outlast a launch and not
    // merely what the control holds in memory.
    std::string stored() { return headless.engine().store().getString(LessonStore::kStoreKey); }
    // A guide over cells (1, 1) to (3, 1) that is done once chained is set.
    void startGuide() {
        hints->startGuide(
            [](QPoint centres[3]) {
                // The array parameter is a pointer to the caller's three points, so these writes
                // reach the guide: (100, 100), (156, 100) and (212, 100).
                for (int i = 0; i < 3; ++i) {
                    centres[i] = QPoint(100 + 56 * i, 100);
                }
                return true;
            },
            [this]() { return chained; });
    }

    GameHintControl* hints = nullptr;  // the world's
    // Read through the captured this each time the guide asks, so a test ends the first chain
    // simply by setting it.
    bool chained = false;
};

TEST_F(LessonsTest, OfferedLessonsAreKeptUnderTheirOwnKeyAcrossLaunches) {
    hints->scheduleHint("TargetHint");
    hints->scheduleHint("TimeHint");
    EXPECT_EQ(stored(), "TargetHint,TimeHint");
    EXPECT_EQ(headless.engine().store().getString("Mosswick").find("Hint"), std::string::npos)
        << "the profile text is left to its own fields";
    // A new launch: the profile's list comes back empty, the lesson store does not.
    player()->shownHints.clear();
    // Together with the cleared list this wipes what memory knew about the offered hints; if they
    // are inactive after the next read, the lesson store alone can have done it.
    hints->activateAllHints(true);
    hints->readProfile(player());
    EXPECT_FALSE(hints->targetHint.active);
    EXPECT_FALSE(hints->timeHint.active);
    EXPECT_TRUE(hints->toolsHint.active);
    // Empties the queue left from the first part, so that the check below sees only the new
    // attempt.
    hints->init();
    hints->scheduleHint("TargetHint");
    EXPECT_TRUE(hints->queue.empty());
}

TEST_F(LessonsTest, ADamagedListLosesNothingButItsBadEntries) {
    // "Tim eHint" is dropped and not repaired into TimeHint, which therefore stays active and can
    // still be offered. Scheduling it then rewrites the stored text without the bad entries.
    headless.engine().store().setString(LessonStore::kStoreKey, "Tim eHint,\x01\x02,TargetHint,");
    hints->readProfile(player());
    EXPECT_FALSE(hints->targetHint.active);
    EXPECT_TRUE(hints->timeHint.active);
    hints->scheduleHint("TimeHint");
    EXPECT_EQ(stored(), "TargetHint,TimeHint");
}

TEST_F(LessonsTest, TheHandNeitherHoldsTheClockNorLetsABalloonCutIntoTheFirstChain) {
    startGuide();
    EXPECT_TRUE(hints->guide.active());
    EXPECT_EQ(tracedHints, std::vector<std::string>{"PlayHint"});
    // A shown balloon makes execute return 1, whereas the hand leaves it at 0.
    EXPECT_EQ(hints->execute(), 0) << "the board plays and the clock runs under the hand";
    // The first chain is the longest so far: its balloon waits for a later one.
    hints->scheduleHint("LongestChainHint");
    EXPECT_TRUE(hints->queue.empty());
    // The refused hint keeps its active flag, so it is not used up and can be offered after a
    // later chain.
    EXPECT_TRUE(hints->longestChainHint.active);
    chained = true;
    // Counting from 1 makes one call fewer than kAfterFirstChainCycles; the call after the loop is
    // the one that brings the balloon up.
    for (int i = 1; i < GameHintControl::kAfterFirstChainCycles; ++i) {
        ASSERT_EQ(hints->execute(), 0) << "the first chain's points settle first";
    }
    EXPECT_FALSE(hints->guide.active());
    EXPECT_EQ(hints->execute(), 1);
    ASSERT_EQ(hints->shown.size(), 1u);
    // The test never schedules this hint: the end of the guide does so by itself.
    EXPECT_EQ(hints->shown.front()->key, "TargetHint");
    EXPECT_EQ(tracedHints, (std::vector<std::string>{"PlayHint", "TargetHint"}));
    // Once per player.
    hints->init();
    // PlayHint has been used up by the first guide, so a second start has no effect and traces
    // nothing.
    startGuide();
    EXPECT_FALSE(hints->guide.active());
    EXPECT_EQ(tracedHints.size(), 2u);
}

TEST_F(LessonsTest, SkipEndsEveryLessonForGoodAndAPressElsewhereDoesNot) {
    startGuide();
    // Taken while the guide is active, so that the press below lands on the Skip the player would
    // see.
    const QRect skip = hints->guide.skip();
    hints->mouseClick(QPoint(300, 300), 1);
    EXPECT_TRUE(hints->guide.active()) << "a press on the board is the player's chain";
    hints->mouseClick(skip.center(), 1);
    EXPECT_FALSE(hints->guide.active());
    EXPECT_EQ(skips, 1);
    for (const auto& entry : hints->hints) {
        EXPECT_FALSE(entry.second->active) << entry.first;
    }
    // Every lesson is written to the store, not just switched off in memory, so the skip also
    // holds after a new launch.
    EXPECT_EQ(parseLessonList(stored()).size(), hints->hints.size());
    hints->scheduleHint(hints->toolHints[2]);
    EXPECT_TRUE(hints->queue.empty());
}

// The cells form a corner, 56 pixels to the right and then 56 down, so a hand that went straight
// from the first to the last would miss the middle point. Frame 36 lies halfway between the
// presses at 18 and 54, which puts the tip at 100 + 56 / 2 = 128. Frames outside one loop wrap
// round, negative ones included.
TEST(HandGuideTest, TheHandFadesInPressesThroughTheThreeCellsAndLoops) {
    const QPoint centres[3] = {QPoint(100, 100), QPoint(156, 100), QPoint(156, 156)};
    const struct {
        int frame;
        QPoint tip;
        bool pressing;
        bool visible;
    } cases[] = {
        {0, centres[0], false, false},
        {18, centres[0], true, true},
        {36, QPoint(128, 100), true, true},
        {54, centres[1], true, true},
        {72, QPoint(156, 128), true, true},
        {95, centres[2], true, true},
        {130, centres[2], false, false},
        {HandGuide::kLoopFrames + 18, centres[0], true, true},
        {-HandGuide::kLoopFrames, centres[0], false, false},
    };
    for (const auto& c : cases) {
        const HandPose pose = HandGuide::pose(c.frame, centres);
        EXPECT_EQ(pose.tip, c.tip) << c.frame;
        EXPECT_EQ(pose.pressing, c.pressing) << c.frame;
        // Only whether the hand can be seen is compared; the exact fade may change freely.
        EXPECT_EQ(pose.opacity > 0.0, c.visible) << c.frame;
    }
}

TEST(HandGuideTest, SkipStaysInTheWindowAndIsAFingersSize) {
    // The design's own placement, and a hint line wider than an upright phone's window at the
    // smallest heads-up scale.
    PlacedPart design;
    PlacedPart upright;
    upright.scale = 0.7f;
    // Puts the design's middle, 512, on the middle of a 390 pixel window: 195 - 0.7 * 512 =
    // -163.4. The line then starts outside the window, and only design columns from about 234 to
    // 790 can be seen.
    upright.x = 195.0f - 0.7f * 512.0f;
    const struct {
        PlacedPart line;
        float canvasWidth;
    } cases[] = {{design, 1024.0f}, {upright, 390.0f}};
    for (const auto& c : cases) {
        const QRect button = HandGuide::lineLayout(c.line, c.canvasWidth).skip;
        const QRect area = HandGuide::skipArea(button);
        // The button is given in the line's design pixels, so its edges are scaled and shifted
        // before they are compared with the window.
        const float right = c.line.x + c.line.scale * (button.x() + button.width());
        const float left = c.line.x + c.line.scale * button.x();
        EXPECT_LE(right, c.canvasWidth) << c.canvasWidth;
        EXPECT_GE(left, 0.0f) << c.canvasWidth;
        // The press area must still measure 44 pixels at the smallest scale, 0.7, which takes at
        // least 63 design pixels each way.
        EXPECT_GE(area.width() * 0.7f, 44.0f);
        EXPECT_GE(area.height() * 0.7f, 44.0f);
        EXPECT_TRUE(area.contains(button.topLeft()) &&
                    area.contains(QPoint(button.x() + button.width() - 1, button.bottom() - 1)));
        // Clear of the design board's bottom edge (y 610).
        EXPECT_GT(area.y(), 610);
    }
}

// A rect of the hint line's design pixels where the line is placed.
CanvasRect onCanvas(const PlacedPart& line, const QRect& r) {
    // The placement's offset moves the position only; width and height are just scaled.
    return {line.x + line.scale * r.x(), line.y + line.scale * r.y(), line.scale * r.width(),
            line.scale * r.height()};
}

// Two rectangles overlap only if they intrude on each other by more than half a pixel on both
// axes. One ending at 100.4 beside another starting at 100 is still clear, as 100.4 does not
// exceed 100.5.
bool overlap(const CanvasRect& a, const CanvasRect& b) {
    constexpr float kSlack = 0.5f;  // a shared edge is rounding
    return a.x + a.width > b.x + kSlack && b.x + b.width > a.x + kSlack &&
           a.y + a.height > b.y + kSlack && b.y + b.height > a.y + kSlack;
}

TEST(HandGuideTest, TheWordsAndSkipStandOnTheWindowClearOfTheBoardAndTheHeadsUpParts) {
    const struct {
        float width, height;
    } windows[] = {{844, 390},  {667, 375},  {1024, 678}, {390, 844},  {360, 780},
                   {768, 1024}, {1024, 768}, {1280, 800}, {1920, 1080}};
    // The first level's eight by eight field, and the largest one.
    const QRect fields[] = {QRect(204, 106, 448, 448), QRect(92, 50, 672, 560)};
    // The hint line itself is left out, since its own words and button lie within it.
    const LayoutPart hud[] = {LayoutPart::Board,    LayoutPart::TimeBar, LayoutPart::ClockBar,
                              LayoutPart::Counters, LayoutPart::Targets, LayoutPart::ToolBar,
                              LayoutPart::Pause};
    for (const auto& window : windows) {
        for (const QRect& field : fields) {
            SCOPED_TRACE(testing::Message() << window.width << "x" << window.height << " field "
                                            << field.width() / 56);
            ScreenLayout layout;
            // The placements depend on both window and field, so each combination arranges a fresh
            // layout before asking for any part.
            layout.arrange(window.width, window.height, field);
            const PlacedPart line = layout.placementOf(LayoutPart::HintLine);
            const HandGuide::LineLayout laid = HandGuide::lineLayout(line, layout.canvasWidth());
            // Room for the words in at most the three rows a stacked line has.
            EXPECT_GE(laid.words.width(), 120);
            // The words and the button are checked separately, so the empty space between them may
            // lie over another part without failing.
            for (const QRect& r : {laid.words, laid.skip}) {
                const CanvasRect shown = onCanvas(line, r);
                EXPECT_GE(shown.x, 0.0f);
                EXPECT_GE(shown.y, 0.0f);
                // The limits are the layout's canvas and not the window's raw size, because the
                // placements are given in canvas units.
                EXPECT_LE(shown.x + shown.width, layout.canvasWidth());
                EXPECT_LE(shown.y + shown.height, layout.canvasHeight());
                for (LayoutPart part : hud) {
                    EXPECT_FALSE(overlap(shown, layout.placementOf(part).onCanvas()))
                        << "part " << static_cast<int>(part) << ", rect at " << r.x() << ","
                        << r.y();
                }
            }
        }
    }
}

}  // namespace
