// Hint balloons on screen: the markup taken apart into heading, paragraphs and pictures, and a
// balloon drawn as its background picture, a coloured heading, a word-wrapped body beside the
// right picture or above the centred one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/draw_list.h"
#include "engine/core/text_label.h"
#include "game/display/scaler.h"
#include "game/media/surface.h"
#include "game/toolkit/painter.h"
#include "game/ui/hint_balloon_markup.h"
#include "game/ui/hint_control.h"
#include "tests/game/support/layer_fixture.h"

namespace {

// Checks the hint markup parser against a table of texts, then paints whole balloons and reads the
// result back from the draw list. The drawing tests construct a HintPainter from a HintInfo and
// the shared HintPictures, paint it once, and sort the visible commands by kind or texture into
// background, picture and labels. Command rectangles are converted to y-down integers so that they
// compare with the balloon's own rectangle. Pictures have to be registered before the painter is
// constructed, since it takes up its images at that point.
TEST(HintMarkupTest, SplitsHeadingParagraphsAndPictures) {
    // The rows fix the edge cases: breaks next to the heading or before a centred picture do not
    // reach the body, while inner breaks become newlines. An unknown tag such as b goes but its
    // text stays, an unclosed heading runs to the end of the text, and an unclosed img tag yields
    // no picture.
    const struct {
        const char* text;
        const char* heading;
        const char* body;
        // File name without its ":/images/" path; empty when the markup has no such picture.
        const char* right;
        const char* centre;
    } cases[] = {
        {"<span class='head'>Clock</span><br><br>Adds +60 seconds.", "Clock", "Adds +60 seconds.",
         "", ""},
        {"<span class='head'>Base Targets</span><br><br><img src=':/images/img64_base.png' "
         "align='right' width='64' height='64'>One.<br><br>Two.<br>Three.",
         "Base Targets", "One.\n\nTwo.\nThree.", "img64_base.png", ""},
        {"<span class='head'>Multi-Items</span><br><br>Any colour.<br><br><center><img "
         "src=':/images/img64_jocker.png'></center>",
         "Multi-Items", "Any colour.", "", "img64_jocker.png"},
        {"<b>Plain</b> <span class=\"head\">H</span>text", "H", "Plain text", "", ""},
        {"Cut <span class='head'>off", "off", "Cut ", "", ""},
        {"Open <img src='x.png' tag", "", "Open ", "", ""},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        const HintBalloonMarkup markup = parseHintMarkup(c.text);
        EXPECT_EQ(markup.heading, c.heading) << c.text;
        EXPECT_EQ(markup.body, c.body) << c.text;
        EXPECT_EQ(markup.rightImage, c.right) << c.text;
        EXPECT_EQ(markup.centreImage, c.centre) << c.text;
    }
}

// Rectangles in design pixels (origin top left, y down).
QRect designRect(const engine::DrawCommand& cmd) {
    // The engine measures y upwards from the bottom, so the top edge is 768 minus the upper bound:
    // a box at y 248 with height 280 gets top 768 - 248 - 280 = 240. Adding 0.5 before the cast
    // rounds non-negative values to the nearest pixel instead of cutting them down.
    const engine::Rect b = engine::boundsOf(cmd);
    return QRect(int(b.x + 0.5f), int(768 - b.y - b.height + 0.5f), int(b.width + 0.5f),
                 int(b.height + 0.5f));
}

// The balloon picture's body, above its speech tail (rows 0 to 248 of 280).
QRect bodyOf(const QRect& balloon) {
    // Multiplying before dividing keeps the integer arithmetic exact: a height of 350 gives 350 *
    // 248 / 280 = 310, whereas 248 / 280 on its own would be 0.
    return QRect(balloon.x(), balloon.y(), balloon.width(), balloon.height() * 248 / 280);
}

// Shared edges count as inside, so a box that exactly fills the outer one passes.
bool inside(const QRect& inner, const QRect& outer) {
    return inner.x() >= outer.x() && inner.y() >= outer.y() &&
           inner.x() + inner.width() <= outer.x() + outer.width() &&
           inner.y() + inner.height() <= outer.y() + outer.height();
}

// Fixture for painting single balloons without a game world; it sets up the scaler itself and
// releases it again, so a rescale in one test does not carry over into the next.
class HintBalloonTest : public LayerFixture {
  protected:
    HintBalloonTest() { Scaler::init(); }
    ~HintBalloonTest() override { Scaler::release(); }

    // Called by each test that needs images, not by the constructor, because one test depends on
    // their absence.
    void addPictures() {
        // Deliberately not 420 x 280: a background that comes out at the balloon's size proves
        // that the size is taken from the HintInfo and not from the picture.
        headless.addPicture("hint-balloon.png", 100, 70);
        for (const char* kind : {"base", "number", "color", "faller", "jocker"}) {
            headless.addPicture(std::string("img64_") + kind + ".png", 64, 64);
        }
    }

    // Paints the balloon once on a cleared screen.
    void paint(HintPainter& balloon) {
        // Removes what an earlier paint left visible, so that the counts of quads and labels
        // belong to this balloon alone.
        hideAllSprites();
        QPainter painter;
        balloon.paint(painter);
    }

    // Keeps the draw order, which the tests rely on when they take the first label as the heading
    // and the second as the body.
    std::vector<engine::DrawCommand> ofKind(engine::DrawCommand::Kind kind) const {
        std::vector<engine::DrawCommand> out;
        for (const engine::DrawCommand& cmd : visible()) {
            if (cmd.kind == kind) {
                out.push_back(cmd);
            }
        }
        return out;
    }

    // Recognises a picture by the identity of its texture, so two pictures of equal size are still
    // told apart. A pixmap without an image gives an empty list, as the null check comes before
    // the texture is read.
    std::vector<engine::DrawCommand> quadsOf(const QPixmap& pixmap) const {
        std::vector<engine::DrawCommand> out;
        for (const engine::DrawCommand& cmd : ofKind(engine::DrawCommand::Kind::Quad)) {
            if (pixmap.image() && cmd.texture == pixmap.image()->texture.get()) {
                out.push_back(cmd);
            }
        }
        return out;
    }

    HintInfo base{QPoint(302, 240), QSize(420, 280),
                  "<span class='head'>Base Targets</span><br><br><img "
                  "src=':/images/img64_base.png' align='right' width='64' height='64'>First "
                  "paragraph.<br><br>Second paragraph."};
    HintInfo joker{QPoint(302, 240), QSize(420, 280),
                   "<span class='head'>Multi-Items</span><br><br>Any colour.<br><br><center><img "
                   "src=':/images/img64_jocker.png'></center>"};
    HintPictures pictures;
};

TEST_F(HintBalloonTest, DrawsBackgroundHeadingBodyAndRightPicture) {
    addPictures();
    HintPainter balloon(base, pictures);
    paint(balloon);
    const QRect r(302, 240, 420, 280);

    const auto background = quadsOf(balloon.pixmap);
    ASSERT_EQ(background.size(), 1u);
    EXPECT_EQ(designRect(background[0]), r);

    const auto picture = quadsOf(balloon.rightImage);
    ASSERT_EQ(picture.size(), 1u);
    const QRect image = designRect(picture[0]);
    EXPECT_EQ(image.size(), QSize(64, 64));
    EXPECT_TRUE(inside(image, bodyOf(r)));
    // Together with the containment check this pins the picture to the right side: x must exceed
    // 302 + 420 - 100 = 622, and a 64 pixel picture can start at 658 at the latest.
    EXPECT_GT(image.x(), r.x() + r.width() - 100);

    const auto labels = ofKind(engine::DrawCommand::Kind::Text);
    ASSERT_EQ(labels.size(), 2u);
    const engine::TextLabel& heading = *labels[0].label;
    const engine::TextLabel& body = *labels[1].label;
    EXPECT_EQ(heading.string(), "Base Targets");
    // Any colour but pure white passes, so the heading's shade may change without touching this
    // test.
    EXPECT_FALSE(heading.colour().r == 255 && heading.colour().g == 255 &&
                 heading.colour().b == 255);
    EXPECT_EQ(body.string(), "First paragraph.\n\nSecond paragraph.");
    const QRect headingBox = designRect(labels[0]);
    const QRect bodyBox = designRect(labels[1]);
    EXPECT_TRUE(inside(headingBox, bodyOf(r)));
    EXPECT_TRUE(inside(bodyBox, bodyOf(r)));
    EXPECT_LE(headingBox.y() + headingBox.height(), bodyBox.y());
    // The body wraps left of the picture, not under it.
    EXPECT_LE(bodyBox.x() + bodyBox.width(), image.x());
    EXPECT_EQ(body.horizontalAlignment(), engine::HAlign::Left);
    // Everything else is drawn over the background.
    EXPECT_EQ(visible().front().texture, balloon.pixmap.image()->texture.get());
}

TEST_F(HintBalloonTest, CentredPictureSitsUnderTheBody) {
    addPictures();
    // Has to precede the painter, whose rectangle is worked out from the scale in force.
    scaler->rescale(1280, 960);
    HintPainter balloon(joker, pictures);
    paint(balloon);
    const QRect r = balloon.rect();
    // Both axes grow by 1.25 (1280 / 1024 and 960 / 768). The left edge, 302 * 1.25 = 377.5, is
    // cut down to 377.
    ASSERT_EQ(r, QRect(377, 300, 525, 350));

    const auto picture = quadsOf(balloon.centreImage);
    ASSERT_EQ(picture.size(), 1u);
    const QRect image = designRect(picture[0]);
    EXPECT_EQ(image.size(), QSize(80, 80));
    // One pixel of slack covers the integer halving: 377 + 525 / 2 gives 639 where the true middle
    // is 639.5.
    EXPECT_NEAR(image.x() + image.width() / 2, r.x() + r.width() / 2, 1);
    // On the body, not hanging over its edge into the tail.
    EXPECT_TRUE(inside(image, bodyOf(r))) << image.y() + image.height();

    const auto labels = ofKind(engine::DrawCommand::Kind::Text);
    ASSERT_EQ(labels.size(), 2u);
    const QRect bodyBox = designRect(labels[1]);
    EXPECT_LE(bodyBox.y() + bodyBox.height(), image.y());
}

// The game's own texts fit their balloons: no heading or paragraph spills out of its box.
TEST_F(HintBalloonTest, EveryHintTextFitsItsBalloon) {
    addPictures();
    GameHintControl game(nullptr);
    for (const auto& entry : game.hints) {
        HintPainter balloon(*entry.second, pictures);
        paint(balloon);
        for (const auto& cmd : ofKind(engine::DrawCommand::Kind::Text)) {
            const engine::TextLabel& label = *cmd.label;
            // Stops here on a label without a font, because the extents below would measure
            // nothing meaningful.
            ASSERT_NE(label.font(), nullptr);
            // Compares the space the laid-out text takes up with the box reserved for it; a longer
            // hint text that wraps into too many rows fails here under its key.
            EXPECT_LE(label.layout().extent.height, label.dimensions().height)
                << entry.first << ": " << label.string();
            EXPECT_LE(label.layout().extent.width, label.dimensions().width)
                << entry.first << ": " << label.string();
        }
    }
    QObject::removeAllObjects();
}

// Leaves out addPictures, so the painter finds no image. The pixmap must still report the size
// from the HintInfo, and both labels must still be drawn.
TEST_F(HintBalloonTest, MissingPicturesLeaveTheTextAndTheBalloonSize) {
    HintPainter balloon(base, pictures);
    EXPECT_FALSE(balloon.pixmap.hasImage());
    EXPECT_FALSE(balloon.rightImage.hasImage());
    EXPECT_EQ(balloon.pixmap.size(), QSize(420, 280));
    paint(balloon);
    EXPECT_TRUE(ofKind(engine::DrawCommand::Kind::Quad).empty());
    EXPECT_EQ(ofKind(engine::DrawCommand::Kind::Text).size(), 2u);
}

TEST_F(HintBalloonTest, EveryBalloonSharesOneLoadedPicture) {
    addPictures();
    HintPainter first(base, pictures);
    HintPainter second(joker, pictures);
    // Without this check two missing images would compare equal as null pointers and the test
    // would pass for nothing.
    ASSERT_TRUE(first.pixmap.hasImage());
    EXPECT_EQ(first.pixmap.image(), second.pixmap.image());
}

}  // namespace
