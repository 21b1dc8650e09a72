// The target manager: the five targets per level type with their random choices, the column
// layout, and the routing of scored chains to the lowest idle target that takes them, with the
// points popup, the filled sound and the trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <typeinfo>
#include <vector>

#include "game/core/random.h"
#include "game/display/scaler.h"
#include "game/effects/base_item.h"
#include "tests/game/targets/targets_fixture.h"

namespace {

using TargetControlTest = TargetsFixture;

struct TypeCase {
    GameTargetControl::TargetsType type;
    // A type_info cannot be copied, so the case holds a reference; the object typeid yields lives
    // until the program ends.
    const std::type_info& kind;
};

TEST_F(TargetControlTest, EveryTypeGivesFiveTargetsOfOneKindInOrder) {
    // The last row casts a number that none of the other rows uses, and expects the basic kind as
    // the fallback.
    const TypeCase cases[] = {
        {GameTargetControl::Basic, typeid(GameBasicTarget)},
        {GameTargetControl::Color, typeid(GameColorTarget)},
        {GameTargetControl::Number, typeid(GameNumberTarget)},
        {GameTargetControl::Fall, typeid(GameFallTarget)},
        {static_cast<GameTargetControl::TargetsType>(9), typeid(GameBasicTarget)},
    };
    for (const TypeCase& c : cases) {
        control->createTargets(c.type);
        ASSERT_EQ(control->targets.size(), 5u) << c.type;
        for (int i = 0; i < 5; ++i) {
            const GameTarget* target = control->targets[i];
            // Dereferencing gives typeid the object's real class; applied to the pointer it would
            // name only the pointer type.
            EXPECT_EQ(typeid(*target), c.kind) << c.type << " target " << i;
            EXPECT_EQ(target->anim.order, i) << c.type;
            EXPECT_EQ(target->anim.state, GameTargetAnim::New) << c.type;
        }
    }
}

TEST_F(TargetControlTest, ALevelsRulesGiveOneTargetEachInTheirOrderDrawingNothing) {
    // Four rules rather than five, so the test also shows that the number of targets follows the
    // list.
    std::vector<rules::TargetRule> given(4);
    given[0].kind = rules::TargetRule::Colour;
    given[0].colour = 3;
    given[1].kind = rules::TargetRule::MinLength;
    given[1].minLength = 7;
    given[2].kind = rules::TargetRule::Fallers;
    given[3].kind = rules::TargetRule::AnyChain;
    // The first number after seeding is noted, then the same seed is set again. If createTargets()
    // drew even one random number, the qrand() that follows it would return the second number of
    // the sequence instead.
    srand48(5);
    const int next = qrand();
    srand48(5);
    control->createTargets(given);
    EXPECT_EQ(qrand(), next);
    const std::type_info* kinds[] = {&typeid(GameColorTarget), &typeid(GameNumberTarget),
                                     &typeid(GameFallTarget), &typeid(GameBasicTarget)};
    ASSERT_EQ(control->targets.size(), given.size());
    for (size_t i = 0; i < given.size(); ++i) {
        const GameTarget* target = control->targets[i];
        EXPECT_EQ(typeid(*target), *kinds[i]) << i;
        EXPECT_EQ(target->anim.order, static_cast<int>(i));
        // The rule is read back from the finished target, so a colour or length lost on the way
        // into it shows up here, as does a field that should have kept its default.
        const rules::TargetRule rule = target->rule();
        EXPECT_EQ(rule.kind, given[i].kind) << i;
        EXPECT_EQ(rule.colour, given[i].colour) << i;
        EXPECT_EQ(rule.minLength, given[i].minLength) << i;
    }
}

TEST_F(TargetControlTest, ColoursAndNumbersAreDrawnOnePerTargetFromTheSequence) {
    struct DrawCase {
        GameTargetControl::TargetsType type;
        int modulus;
        int offset;
    };
    // Colours are the draw modulo 6, giving 0 to 5; numbers are the draw modulo 5 plus 4, giving 4
    // to 8.
    const DrawCase cases[] = {
        {GameTargetControl::Color, 6, 0},
        {GameTargetControl::Number, 5, 4},
    };
    for (const DrawCase& c : cases) {
        for (long seed : {1L, 42L, 9001L}) {
            srand48(seed);
            int expected[5];
            for (int& value : expected) {
                value = qrand() % c.modulus + c.offset;
            }
            // This is the sixth number of the sequence. After the replay it must come up next,
            // which proves that createTargets() used exactly five draws, no more and no fewer.
            const int next = qrand();
            srand48(seed);
            control->createTargets(c.type);
            for (int i = 0; i < 5; ++i) {
                const GameTarget* target = control->targets[i];
                const int drawn = c.type == GameTargetControl::Color
                                      ? static_cast<const GameColorTarget*>(target)->k
                                      : static_cast<const GameNumberTarget*>(target)->N;
                EXPECT_EQ(drawn, expected[i]) << c.type << " seed " << seed << " target " << i;
            }
            EXPECT_EQ(qrand(), next) << "one draw per target, seed " << seed;
        }
    }
}

TEST_F(TargetControlTest, TheRandomTypeDrawsOneKindForAllFive) {
    const std::type_info* kinds[] = {&typeid(GameBasicTarget), &typeid(GameColorTarget),
                                     &typeid(GameNumberTarget), &typeid(GameFallTarget)};
    // Records which kinds the seeds reached, because a kind that never came up would leave its row
    // of the table untested while the loop still passed.
    bool seen[4] = {};
    for (long seed = 1; seed <= 40; ++seed) {
        srand48(seed);
        // Replays the single draw that picks the kind: its remainder by 4 is the index into the
        // table above, in the order basic, colour, number, fall.
        const int kind = qrand() % 4;
        srand48(seed);
        control->createTargets(GameTargetControl::Random);
        seen[kind] = true;
        ASSERT_EQ(control->targets.size(), 5u);
        for (const GameTarget* target : control->targets) {
            EXPECT_EQ(typeid(*target), *kinds[kind]) << "seed " << seed;
        }
    }
    for (int kind = 0; kind < 4; ++kind) {
        EXPECT_TRUE(seen[kind]) << "kind " << kind << " never drawn; choose other seeds";
    }
}

TEST_F(TargetControlTest, NumbersStayWithinFourToEight) {
    for (long seed = 1; seed <= 30; ++seed) {
        srand48(seed);
        control->createTargets(GameTargetControl::Number);
        for (const GameTarget* target : control->targets) {
            const int n = static_cast<const GameNumberTarget*>(target)->N;
            EXPECT_GE(n, 4);
            EXPECT_LE(n, 8);
        }
    }
}

TEST_F(TargetControlTest, TargetsStackUpwardFromTheLowestInTheRightColumn) {
    control->createTargets(GameTargetControl::Basic);
    // Targets lie 62 pixels apart, so five of them take 310, and the lowest starts at 40 + (768 -
    // 310) / 2 + 94 = 363. Index 0 is the bottom of the column, and each later index is higher on
    // the screen.
    const int tops[] = {363, 301, 239, 177, 115};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(control->targets[i]->x, 916) << i;
        EXPECT_EQ(control->targets[i]->y, tops[i]) << i;
        EXPECT_EQ(control->targets[i]->baseY, tops[i]) << i;
    }
}

TEST_F(TargetControlTest, LayoutCentresAShorterColumn) {
    adopt({new GameBasicTarget(), new GameBasicTarget()});
    // 40 + (768 - 124) / 2 + 94
    EXPECT_EQ(control->targets[0]->y, 456);
    EXPECT_EQ(control->targets[1]->y, 394);
    // The list holds plain pointers that clear() does not delete, so a test that empties it by
    // hand must delete the targets first.
    for (GameTarget* target : control->targets) {
        delete target;
    }
    control->targets.clear();
    control->reposite();  // an empty column: nothing to do
}

TEST_F(TargetControlTest, ReplacingTargetsDeletesTheOldOnes) {
    control->createTargets(GameTargetControl::Fall);
    control->createTargets(GameTargetControl::Number);
    // Still five and not ten: a second call replaces the list instead of adding to it.
    ASSERT_EQ(control->targets.size(), 5u);
    EXPECT_EQ(typeid(*control->targets[0]), typeid(GameNumberTarget));
}

TEST_F(TargetControlTest, AChainGoesToTheLowestIdleTargetThatTakesIt) {
    adopt({new GameNumberTarget(8), new GameNumberTarget(4), new GameNumberTarget(6)});
    ASSERT_TRUE(settle());
    // A chain of 7 is too short for the target wanting 8. The ones wanting 4 and 6 would both take
    // it, and the lower gets all 5 points.
    control->checkChain(7, 0, 5);
    EXPECT_EQ(control->targets[0]->count, 0);
    EXPECT_EQ(control->targets[1]->count, 5);
    EXPECT_EQ(control->targets[2]->count, 0);
}

TEST_F(TargetControlTest, SameColourTargetsFillLowestFirstAndTheSurplusIsLost) {
    adopt({new GameColorTarget(1), new GameColorTarget(3), new GameColorTarget(1)});
    ASSERT_TRUE(settle());
    // The first 18 points leave the target short of 30, and the next 18 bring it to 36. The 6
    // above the need stay in its count and are not passed on to the other target of the same
    // colour.
    control->checkChain(20, 1, 18);
    control->checkChain(20, 1, 18);
    EXPECT_EQ(control->targets[0]->count, 36);
    EXPECT_EQ(control->targets[0]->anim.state, GameTargetAnim::Filled);
    EXPECT_EQ(control->targets[2]->count, 0);
    // The lowest target of colour 1 is now filled and no longer idle, so this chain goes past it,
    // and past the one of colour 3, to the third.
    control->checkChain(5, 1, 3);
    EXPECT_EQ(control->targets[0]->count, 36);
    EXPECT_EQ(control->targets[1]->count, 0);
    EXPECT_EQ(control->targets[2]->count, 3);
}

TEST_F(TargetControlTest, EnteringTargetsTakeNothingAndShowNoPopup) {
    control->createTargets(GameTargetControl::Basic);
    control->checkChain(5, 0, 3);  // never painted: still new
    // The first paint moves the targets from new to entering. A basic target would take this chain
    // once idle, so only the state can be the reason for the refusal.
    paintOnce();
    control->checkChain(5, 0, 3);  // entering
    for (const GameTarget* target : control->targets) {
        EXPECT_EQ(target->count, 0);
    }
    EXPECT_TRUE(board.popups.empty());
    EXPECT_TRUE(traced.empty());
}

TEST_F(TargetControlTest, AChainNoTargetTakesChangesNothing) {
    adopt({new GameFallTarget(), new GameColorTarget(0)});
    ASSERT_TRUE(settle());
    // A colour chain of kind 2 suits neither the fall target nor the target of colour 0, so no
    // points are counted and no popup appears.
    control->checkChain(6, 2, 4);
    EXPECT_EQ(control->targets[0]->count, 0);
    EXPECT_EQ(control->targets[1]->count, 0);
    EXPECT_TRUE(board.popups.empty());
}

TEST_F(TargetControlTest, TheTakingTargetShowsThePointsRisingOverIt) {
    scaler->rescale(800, 600);
    control->initGraphics();
    control->createTargets(GameTargetControl::Basic);
    ASSERT_TRUE(settle());
    control->checkChain(6, 2, 4);
    ASSERT_EQ(board.popups.size(), 1u);
    // The cast below is valid only for a text item, so the item's type is checked first and the
    // test stops if it is a picture.
    ASSERT_FALSE(board.popups[0]->isPixmapItem());
    const TextItem& popup = *static_cast<TextItem*>(board.popups[0]);
    EXPECT_EQ(popup.box, control->targets[0]->rect());
    // The design position 916, 363 at 800 by 600 is 715.6, 283.6, cut down to whole pixels; the
    // side of 52 becomes 40 the same way.
    EXPECT_EQ(popup.box, QRect(715, 283, 40, 40));
    // The popup shows the 4 points, not the chain length of 6.
    EXPECT_EQ(popup.text, "4");
    EXPECT_EQ(popup.flags, 132);
    EXPECT_EQ(popup.colour, QColor(Qt::white));
    EXPECT_EQ(popup.opacity, 1.0);
    EXPECT_EQ(popup.delay, 0);
    EXPECT_EQ(popup.lifetime, 30);
    EXPECT_EQ(popup.dx, 0);
    EXPECT_EQ(popup.dy, -2);
    EXPECT_EQ(popup.kind, TextItem::Bubble);
}

TEST_F(TargetControlTest, FillingATargetPlaysTheTargetSoundAndTracesItsPlace) {
    adopt({new GameFallTarget(), new GameFallTarget(), new GameBasicTarget()});
    ASSERT_TRUE(settle());
    control->checkChain(3, 0, 1);  // the basic one, not full: no sound
    EXPECT_TRUE(traced.empty());
    // Each faller's 10 points fill one fall target. The first takes the lowest; the second finds
    // that one filled and moves up to the next.
    control->checkChain(1, 32, 10);
    control->checkChain(1, 32, 10);
    const std::vector<std::string> expected = {"target-filled index=0", "sound id=13",
                                               "target-filled index=1", "sound id=13"};
    EXPECT_EQ(traced, expected);
    // There is a popup for each chain taken, including the one that filled nothing, while the
    // trace holds entries only for the two fills.
    EXPECT_EQ(board.popups.size(), 3u);
    // With both fall targets leaving, the next faller feeds the basic target.
    control->checkChain(1, 32, 10);
    // The 1 point from the first chain plus the faller's 10. That is still short of 30, so the
    // trace stays at four entries.
    EXPECT_EQ(control->targets[2]->count, 11);
    EXPECT_EQ(traced.size(), 4u);
}

TEST_F(TargetControlTest, TargetsIgnoreTouches) {
    control->createTargets(GameTargetControl::Basic);
    ASSERT_TRUE(settle());
    // The centre of an idle target is the point most likely to count as a hit, and it is refused
    // too.
    EXPECT_FALSE(control->checkMouseHover(control->targets[0]->rect().center()));
}

}  // namespace

TEST_F(TargetControlTest, ColourTargetsAskOnlyForColoursTheLevelDrawsAndForEachOfThem) {
    struct Case {
        std::vector<int> kinds;
        std::vector<int> wanted;  // the colour each target asks for afterwards
    };
    // A colour outside the level's list is replaced by kinds[colour % size]. With three kinds 5
    // becomes 2, 2 stays and 4 becomes 1, giving 2, 2, 1; the repeated 2 then turns into the
    // missing 0. With four kinds there is no repeat to give up, so colour 3 goes unasked.
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 5}, {5, 2, 4}},  // all six: nothing changes
        {{0, 1, 2, 3}, {1, 2, 0}},        // 5 -> kinds[5 % 4], 4 -> kinds[4 % 4]
        // 5 and 2 -> 2, 4 -> 1; no target asks for 0, so the second 2 gives way
        {{0, 1, 2}, {2, 0, 1}},
    };
    for (const Case& c : cases) {
        // Emptied before adopt(), which appends to the list and takes each order from its length;
        // leftovers would shift the indices read below.
        for (GameTarget* old : control->targets) {
            delete old;
        }
        control->targets.clear();
        // The fall target has no colour and must not upset the replacement. The checks cover only
        // the three leading targets, so the cast to the colour class holds.
        adopt({new GameColorTarget(5), new GameColorTarget(2), new GameColorTarget(4),
               new GameFallTarget()});
        control->keepToKinds(c.kinds);
        for (size_t i = 0; i < c.wanted.size(); ++i) {
            const auto* target = static_cast<const GameColorTarget*>(control->targets[i]);
            EXPECT_EQ(target->k, c.wanted[i]) << "target " << i << " of " << c.kinds.size();
            // Changing the colour has to change the picture as well, or the target would show one
            // colour and take another.
            EXPECT_EQ(target->onPix, GameColorTarget::pixOn[c.wanted[i]]);
        }
    }
}
