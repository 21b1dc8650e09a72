// The four target kinds: which chains each takes and how it fills, and the class-wide pictures
// their init() loads and the manager releases.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/display/scaler.h"
#include "game/media/surface.h"
#include "tests/game/targets/targets_fixture.h"

namespace {

using TargetKindsTest = TargetsFixture;

struct AcceptCase {
    const char* what;
    // A function rather than a finished target, so that every case starts with a new one whose
    // count is 0.
    std::function<GameTarget*()> make;
    int length;
    int kind;
    int points;
    // What checkChain() returns: 0 when refused, 1 when taken, 2 when the chain also fills the
    // target. A refused chain must leave the count at 0.
    int expected;
    int countAfter;
};

TEST_F(TargetKindsTest, EachKindTakesOnlyTheChainsItAsksFor) {
    const auto basic = [] { return new GameBasicTarget(); };
    const auto number5 = [] { return new GameNumberTarget(5); };
    const auto red = [] { return new GameColorTarget(2); };
    const auto fall = [] { return new GameFallTarget(); };
    // The kind is 0 to 5 for a colour, 16 for a chain of jokers alone and 32 for a faller. A
    // number target looks at the length, so a faller of length 1 fails however many points it
    // brings; a colour target wants its own colour, so jokers alone do not count; a basic target
    // takes them all.
    const AcceptCase cases[] = {
        {"basic, any chain", basic, 3, 0, 1, 1, 1},
        {"basic, jokers only", basic, 4, 16, 2, 1, 2},
        {"basic, a faller on the bottom row", basic, 1, 32, 10, 1, 10},
        {"number, one short of N", number5, 4, 1, 2, 0, 0},
        {"number, exactly N", number5, 5, 1, 3, 1, 3},
        {"number, above N", number5, 9, 3, 7, 1, 7},
        {"number, a faller", number5, 1, 32, 10, 0, 0},
        {"colour, its own colour", red, 3, 2, 1, 1, 1},
        {"colour, another colour", red, 8, 1, 6, 0, 0},
        {"colour, jokers only", red, 5, 16, 3, 0, 0},
        {"colour, a faller", red, 1, 32, 10, 0, 0},
        {"fall, a faller fills it at once", fall, 1, 32, 10, 2, 10},
        {"fall, a long colour chain", fall, 12, 0, 10, 0, 0},
        {"fall, jokers only", fall, 3, 16, 1, 0, 0},
    };
    for (const AcceptCase& c : cases) {
        // These targets never enter the manager's list, so the test owns and deletes them.
        std::unique_ptr<GameTarget> target(c.make());
        EXPECT_EQ(target->checkChain(c.length, c.kind, c.points), c.expected) << c.what;
        EXPECT_EQ(target->count, c.countAfter) << c.what;
    }
}

TEST_F(TargetKindsTest, TargetsFillAtTheirNeededPointsAndKeepTheSurplus) {
    struct FillCase {
        const char* what;
        std::function<GameTarget*()> make;
        int kind;
        int needed;
    };
    const FillCase cases[] = {
        {"basic", [] { return new GameBasicTarget(); }, 0, 30},
        {"number", [] { return new GameNumberTarget(4); }, 0, 30},
        {"colour", [] { return new GameColorTarget(5); }, 5, 30},
        {"fall", [] { return new GameFallTarget(); }, 32, 10},
    };
    for (const FillCase& c : cases) {
        std::unique_ptr<GameTarget> target(c.make());
        EXPECT_EQ(target->needed, c.needed) << c.what;
        EXPECT_EQ(target->count, 0) << c.what;
        // One point short of the need is only accepted. The next 6 points fill the target and
        // leave 5 over: 29 then 35 for a need of 30, 9 then 15 for the fall target's 10. The
        // length of 8 is enough for the number target, and the fall target goes by the kind alone.
        EXPECT_EQ(target->checkChain(8, c.kind, c.needed - 1), GameTarget::Accepted) << c.what;
        EXPECT_EQ(target->checkChain(8, c.kind, 6), GameTarget::Full) << c.what;
        EXPECT_EQ(target->count, c.needed + 5) << c.what;
    }
}

TEST_F(TargetKindsTest, ANewTargetIsZeroedAndTakesItsPositionFromSetPos) {
    GameNumberTarget target(7);
    EXPECT_EQ(target.N, 7);
    EXPECT_EQ(target.anim.frame, 0);
    EXPECT_EQ(target.anim.state, GameTargetAnim::New);
    EXPECT_EQ(target.anim.order, 0);
    EXPECT_EQ(target.anim.stopY, 0);
    EXPECT_EQ(target.anim.dy, 0);
    EXPECT_EQ(target.hint(), "");
    target.setOrder(3);
    // The position is both where the target is drawn and where it comes to rest, so y and baseY
    // have to change together.
    target.setPos(QPoint(916, 177));
    EXPECT_EQ(target.anim.order, 3);
    EXPECT_EQ(target.x, 916);
    EXPECT_EQ(target.y, 177);
    EXPECT_EQ(target.baseY, 177);
}

// The natural size of the surface a picture was loaded from, to tell files apart.
QSize natural(const QPixmap* pixmap) {
    if (pixmap == nullptr || pixmap->image() == nullptr) {
        // No real picture has a negative size, so a missing image fails the comparison instead of
        // matching by chance.
        return QSize(-1, -1);
    }
    return QSize(pixmap->image()->w, pixmap->image()->h);
}

struct PictureCase {
    const char* file;
    // Points at the class's static pointer, not at the picture. The table is built before any
    // picture is loaded, and reading through the slot gives whatever the class holds at that
    // moment.
    QPixmap* const* slot;
};

// The colour rows fix which index means which colour: blue is 0 and cyan is 5, the same numbers
// that chains and colour targets use.
const PictureCase kPictureSlots[] = {
    {"target_base_on.png", &GameBasicTarget::pixOn},
    {"target_base_off.png", &GameBasicTarget::pixOff},
    {"target_number_on.png", &GameNumberTarget::pixOn},
    {"target_number_off.png", &GameNumberTarget::pixOff},
    {"target_faller_on.png", &GameFallTarget::pixOn},
    {"target_faller_off.png", &GameFallTarget::pixOff},
    {"target_blue_on.png", &GameColorTarget::pixOn[0]},
    {"target_blue_off.png", &GameColorTarget::pixOff[0]},
    {"target_yellow_on.png", &GameColorTarget::pixOn[1]},
    {"target_yellow_off.png", &GameColorTarget::pixOff[1]},
    {"target_red_on.png", &GameColorTarget::pixOn[2]},
    {"target_red_off.png", &GameColorTarget::pixOff[2]},
    {"target_green_on.png", &GameColorTarget::pixOn[3]},
    {"target_green_off.png", &GameColorTarget::pixOff[3]},
    {"target_magenta_on.png", &GameColorTarget::pixOn[4]},
    {"target_magenta_off.png", &GameColorTarget::pixOff[4]},
    {"target_cyan_on.png", &GameColorTarget::pixOn[5]},
    {"target_cyan_off.png", &GameColorTarget::pixOff[5]},
};

TEST_F(TargetKindsTest, InitGraphicsLoadsEveryKindsPicturesBatchedAtTheScaledSize) {
    scaler->rescale(800, 600);
    control->initGraphics();
    for (const PictureCase& c : kPictureSlots) {
        const QPixmap* pixmap = *c.slot;
        ASSERT_NE(pixmap, nullptr) << c.file;
        // The pixmap reports its scaled size, 40 by 40 for all of them, so it cannot tell one file
        // from another; the surface's own size, compared below, can.
        EXPECT_EQ(pixmap->size(), QSize(40, 40)) << c.file;
        ASSERT_TRUE(pixmap->hasImage()) << c.file;
        EXPECT_EQ(pixmap->image()->singleSprite, 0) << c.file;
        // Without this flag, a file name absent from the fixture's list would skip the size check
        // and still pass.
        bool found = false;
        for (const TargetPicture& p : targetPictures()) {
            if (p.name == c.file) {
                EXPECT_EQ(natural(pixmap), QSize(p.w, p.h)) << c.file;
                found = true;
            }
        }
        EXPECT_TRUE(found) << c.file;
    }
    EXPECT_EQ(GameBasicTarget::onPixmap(), GameBasicTarget::pixOn);
    EXPECT_EQ(GameNumberTarget::onPixmap(), GameNumberTarget::pixOn);
    // The colour kind has six filled pictures, and the one that stands for the whole kind is index
    // 4.
    EXPECT_EQ(GameColorTarget::onPixmap(), GameColorTarget::pixOn[4]);
    EXPECT_EQ(GameFallTarget::onPixmap(), GameFallTarget::pixOn);
}

TEST_F(TargetKindsTest, TargetsPointAtTheirKindsPicturesAndCopyTheEmptyOne) {
    // Loaded before the targets are constructed, because that is when they take their picture
    // pointers.
    control->initGraphics();
    GameColorTarget green(3);
    EXPECT_EQ(green.onPix, GameColorTarget::pixOn[3]);
    EXPECT_EQ(green.offPix, GameColorTarget::pixOff[3]);
    // Comparing the image pointers shows that the target's own pixmap shares the loaded surface
    // instead of holding a second one.
    EXPECT_EQ(green.pixmap.image(), GameColorTarget::pixOff[3]->image());
    EXPECT_EQ(green.pixmap.size(), QSize(52, 52));
    GameFallTarget fall;
    EXPECT_EQ(fall.onPix, GameFallTarget::pixOn);
    EXPECT_EQ(fall.pixmap.image(), GameFallTarget::pixOff->image());
}

TEST_F(TargetKindsTest, DestroyingTheManagerReleasesEveryKindsPictures) {
    // A second manager beside the fixture's own. The pictures belong to the classes and not to a
    // manager, so destroying this one empties the slots for both.
    auto manager = std::make_unique<GameTargetControl>();
    manager->initGraphics();
    manager.reset();
    for (const PictureCase& c : kPictureSlots) {
        EXPECT_EQ(*c.slot, nullptr) << c.file;
    }
}

class MissingPicturesTest : public TargetsFixture {
  protected:
    // Passing false leaves the picture files unregistered, so loading finds nothing.
    MissingPicturesTest() : TargetsFixture(false) {}
};

TEST_F(MissingPicturesTest, TargetsWithoutPicturesStillCountFillAndLeave) {
    control->initGraphics();
    // The pixmap object exists even though its file does not, so code that tests only the pointer
    // would take the picture as present.
    EXPECT_FALSE(GameBasicTarget::pixOff->hasImage());
    control->createTargets(GameTargetControl::Basic);
    ASSERT_TRUE(settle());
    // The 30 points fill the lowest target at once, and 50 paints later it is gone: the exit
    // counts paints and does not depend on a picture.
    control->checkChain(32, 0, 30);
    EXPECT_EQ(control->targets[0]->anim.state, GameTargetAnim::Filled);
    for (int i = 0; i < 50; ++i) {
        paintOnce();
    }
    EXPECT_EQ(control->targets.size(), 4u);
}

TEST_F(MissingPicturesTest, TargetsMadeBeforeAnyPictureLoadCountAndPaintSafely) {
    // initGraphics() is never called here, so the targets have no picture to copy, and settle()
    // paints them through their whole entry in that state.
    control->createTargets(GameTargetControl::Color);
    ASSERT_TRUE(settle());
    const GameTarget* first = control->targets[0];
    EXPECT_EQ(first->pixmap.size(), QSize(0, 0));
    // With no picture the box has no width or height, but the target still keeps its place in the
    // column.
    EXPECT_EQ(first->rect(), QRect(916, first->y, 0, 0));
}

}  // namespace
