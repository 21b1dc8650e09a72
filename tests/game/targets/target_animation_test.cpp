// A target's life on screen: the entry movement, the idle drawing with the filled part growing
// from the bottom, the number written over number targets, and the sinking exit that ends with
// the manager deleting the target while the others keep their places.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/text_label.h"
#include "game/display/scaler.h"
#include "game/media/surface.h"
#include "tests/game/targets/targets_fixture.h"

namespace {

class TargetAnimationTest : public TargetsFixture {
  protected:
    // The base constructor has already registered the picture files and built the manager, so the
    // pictures can load here. It must happen before a test creates targets, since a target takes
    // its kind's pictures when it is constructed.
    TargetAnimationTest() { control->initGraphics(); }
};

TEST_F(TargetAnimationTest, TheLowestTargetRisesOvershootsAndSettles) {
    adopt({new GameBasicTarget()});
    GameTarget& target = *control->targets[0];
    // Read after adopt(), whose reposite() call gives the target its resting place.
    const int base = target.baseY;
    struct Step {
        int paint;   // 1-based paint count
        int offset;  // y - baseY after it
        int state;
    };
    // Y grows downward, so a positive offset is below the resting place. Paints 1 to 5 go from 62
    // to 30, rising 8 a paint; paints 6 to 25 go from 26 to -50, rising 4 a paint; from paint 26
    // the target falls back 4 a paint, reaching 2 at paint 38. One more step would give 6, but
    // paint 39 has to land exactly on 0 and turn the target idle.
    const Step steps[] = {
        {1, 62, GameTargetAnim::Entering},   {5, 30, GameTargetAnim::Entering},
        {6, 26, GameTargetAnim::Entering},   {25, -50, GameTargetAnim::Entering},
        {26, -46, GameTargetAnim::Entering}, {38, 2, GameTargetAnim::Entering},
        {39, 0, GameTargetAnim::Idle},       {60, 0, GameTargetAnim::Idle},
    };
    int painted = 0;
    // The paint count carries over from one row to the next, so the rows must stay in ascending
    // order of paint.
    for (const Step& s : steps) {
        while (painted < s.paint) {
            paintOnce();
            ++painted;
        }
        EXPECT_EQ(target.y - base, s.offset) << "after paint " << s.paint;
        EXPECT_EQ(target.anim.state, s.state) << "after paint " << s.paint;
    }
    EXPECT_EQ(target.anim.dy, 0);
    EXPECT_EQ(target.anim.frame, 0);
}

TEST_F(TargetAnimationTest, EachHigherTargetStartsFivePixelsFurtherDown) {
    control->createTargets(GameTargetControl::Basic);
    paintOnce();
    for (int i = 0; i < 5; ++i) {
        const GameTarget& target = *control->targets[i];
        // After one paint target 2 is 72 below its place with its frame at -9, against 62 and 1
        // for target 0. The lower frame is what staggers the column; the stop position stays 30
        // below each target's own place.
        EXPECT_EQ(target.y - target.baseY, 62 + 5 * i) << i;
        EXPECT_EQ(target.anim.frame, -5 * i + 1) << i;
        EXPECT_EQ(target.anim.stopY, target.baseY + 30) << i;
    }
    ASSERT_TRUE(settle());
    for (const GameTarget* target : control->targets) {
        EXPECT_EQ(target->y, target->baseY);
    }
}

TEST_F(TargetAnimationTest, IdleTargetsAreDrawnBottomToTopAtTheirPlaces) {
    scaler->rescale(800, 600);
    // The constructor loaded the pictures for the old scale, so they are loaded again before the
    // targets copy them. The 52 pixel side becomes 40 (52 * 600 / 768 = 40.6, cut down).
    control->initGraphics();
    control->createTargets(GameTargetControl::Basic);
    ASSERT_TRUE(settle());
    paintOnce();
    const std::vector<QRect> drawn = shown(GameBasicTarget::pixOff);
    const int tops[] = {363, 301, 239, 177, 115};
    ASSERT_EQ(drawn.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(drawn[i], QRect(scaler->X(916), scaler->Y(tops[i]), 40, 40)) << i;
    }
}

TEST_F(TargetAnimationTest, TheFilledPartGrowsFromTheBottomAndStopsAtTheTop) {
    struct FillCase {
        int count;
        int filled;  // rows of the "on" picture shown
    };
    // The rows are count * 52 / 30 in whole numbers, capped at 52: 1 gives 1 (1.73), 29 gives 50
    // (50.27), and 44 would give 76 but stays at 52.
    const FillCase cases[] = {{1, 1}, {15, 26}, {29, 50}, {30, 52}, {44, 52}};
    adopt({new GameBasicTarget()});
    ASSERT_TRUE(settle());
    GameTarget& target = *control->targets[0];
    for (const FillCase& c : cases) {
        // Setting the count directly bypasses checkChain(), so the target stays idle even at 44
        // and can be painted over and over without sinking.
        target.count = c.count;
        paintOnce();
        const std::vector<QRect> on = shown(GameBasicTarget::pixOn);
        ASSERT_EQ(on.size(), 1u) << c.count;
        // The strip's lower edge stays at y + 52 while its top climbs: 26 rows start at y + 26.
        // The empty picture is still drawn once in full.
        EXPECT_EQ(on[0], QRect(916, target.y + 52 - c.filled, 52, c.filled)) << c.count;
        EXPECT_EQ(shown(GameBasicTarget::pixOff).size(), 1u) << c.count;
    }
}

// Each target reads how far it is, in points (in fallers for a Fall target), never past its need,
// in the band at its bottom with a shadow under the white; a filled target sinking away shows
// none.
TEST_F(TargetAnimationTest, EveryTargetShowsItsProgressAsNumbers) {
    adopt({new GameBasicTarget(), new GameColorTarget(2), new GameFallTarget(),
           new GameBasicTarget()});
    ASSERT_TRUE(settle());
    control->targets[0]->count = 12;
    control->targets[1]->count = 45;
    control->targets[3]->count = 30;
    // Only the state is forced, so this target keeps its place for the single paint below and must
    // add no label; the 45 points above must read as 30/30.
    control->targets[3]->anim.state = GameTargetAnim::Filled;
    paintOnce();
    const char* expected[] = {"12/30", "30/30", "0/1"};
    std::vector<engine::DrawCommand> labels = texts();
    ASSERT_EQ(labels.size(), 6u) << "a shadow and a white label for each target not filled";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Labels come back in drawing order, two per target, so target 1 owns entries 2 and 3, the
        // shadow first.
        const engine::DrawCommand& shadow = labels[2 * i];
        const engine::DrawCommand& white = labels[2 * i + 1];
        EXPECT_EQ(shadow.label->string(), expected[i]);
        EXPECT_EQ(white.label->string(), expected[i]);
        const engine::Rect r = engine::boundsOf(white);
        const QRect band = control->targets[i]->progressBox();
        EXPECT_NEAR(r.x + r.width / 2, band.x() + band.width() / 2.0f, 1.0f);
        // Engine coordinates count up from the bottom edge and design coordinates down from the
        // top, so the label's centre is flipped before the comparison.
        EXPECT_NEAR(designHeight - r.y - r.height / 2, band.y() + band.height() / 2.0f, 1.0f);
        EXPECT_EQ(band.bottom(), control->targets[i]->rect().bottom());
    }
}

TEST_F(TargetAnimationTest, NumberTargetsShowTheirNumberAboveTheirProgress) {
    adopt({new GameNumberTarget(6), new GameNumberTarget(8)});
    ASSERT_TRUE(settle());
    paintOnce();
    std::vector<engine::DrawCommand> labels;
    for (const engine::DrawCommand& label : texts()) {
        // Progress labels such as "0/30" contain a slash and a target's own number does not, which
        // leaves one label per target.
        if (label.label->string().find('/') == std::string::npos) {
            labels.push_back(label);
        }
    }
    ASSERT_EQ(labels.size(), 2u);
    const char* numbers[] = {"6", "8"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(labels[i].label->string(), numbers[i]);
        const engine::Rect r = engine::boundsOf(labels[i]);
        const QRect box = control->targets[i]->rect();
        const QRect progress = control->targets[i]->progressBox();
        const float centreY = designHeight - r.y - r.height / 2;
        EXPECT_NEAR(r.x + r.width / 2, box.x() + box.width() / 2.0f, 1.0f) << i;
        // The number is centred in the space between the top of the target and the top of its
        // progress band, not in the whole box.
        EXPECT_NEAR(centreY, box.y() + (progress.y() - box.y()) / 2.0f, 1.0f) << i;
    }
}

TEST_F(TargetAnimationTest, AFilledTargetSinksForFiftyPaintsAndLeavesAGap) {
    adopt({new GameNumberTarget(8), new GameNumberTarget(8), new GameNumberTarget(4),
           new GameNumberTarget(5), new GameNumberTarget(8)});
    ASSERT_TRUE(settle());
    GameTarget* third = control->targets[2];
    // The two lower targets need a chain of 8, so a chain of 4 passes them and reaches the third;
    // its 30 points fill that target in one go.
    control->checkChain(4, 0, 30);
    ASSERT_EQ(third->anim.state, GameTargetAnim::Filled);
    for (int i = 0; i < 49; ++i) {
        paintOnce();
    }
    ASSERT_EQ(control->targets.size(), 5u);
    EXPECT_EQ(third->anim.state, GameTargetAnim::Filled);
    // Two pixels down for each of the 49 paints, from its place at 239.
    EXPECT_EQ(third->y, 239 + 98);
    EXPECT_EQ(shown(GameNumberTarget::pixOff).size(), 5u);
    // The fiftieth paint deletes the target, so the pointer held in third must not be read from
    // here on.
    paintOnce();
    ASSERT_EQ(control->targets.size(), 4u);
    const int tops[] = {363, 301, 177, 115};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(control->targets[i]->y, tops[i]) << i;
        // Orders become 0, 1, 3, 4: the targets above the gap keep both their height and their
        // order, although their list index drops by one.
        EXPECT_EQ(control->targets[i]->anim.order, i < 2 ? i : i + 1) << i;
    }
    paintOnce();
    const std::vector<QRect> drawn = shown(GameNumberTarget::pixOff);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[2].y(), 177);
    // The trace names a target by its place in the column, not by its index in the list.
    control->checkChain(5, 0, 30);
    const std::vector<std::string> expected = {"target-filled index=2", "sound id=13",
                                               "target-filled index=3", "sound id=13"};
    EXPECT_EQ(traced, expected);
}

TEST_F(TargetAnimationTest, TheListEmptiesOnceEveryTargetHasSunkAway) {
    control->createTargets(GameTargetControl::Fall);
    ASSERT_TRUE(settle());
    // One faller chain brings the 10 points a fall target needs, and a filled target takes no
    // more, so each pass fills the next one up. No paint comes between, so all five sink together
    // and leave on the same paint.
    for (int i = 0; i < 5; ++i) {
        control->checkChain(1, 32, 10);
    }
    for (int i = 0; i < 49; ++i) {
        paintOnce();
    }
    EXPECT_EQ(control->targets.size(), 5u);
    paintOnce();
    EXPECT_TRUE(control->targets.empty());
    // Painting an empty list has to work too, and must draw nothing.
    paintOnce();
    EXPECT_TRUE(shown(GameFallTarget::pixOff).empty());
}

}  // namespace
