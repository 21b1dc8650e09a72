// Text labels: content size from the dimensions or the text, a layout that follows every change,
// and where a label's text command lands.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/draw_list.h"
#include "engine/core/text_label.h"
#include "tests/engine/core/scene_helpers.h"

namespace {

using engine::HAlign;
using engine::Size;
using engine::TextLabel;
using engine::VAlign;

// Checks a label's content size, its glyph layout and the draw command it yields. The fixture
// gives each test a font and SetUp stops the test when there is none, since the bodies dereference
// it. Layouts are judged by sameGlyphs, which compares code point, position and line glyph by
// glyph, against a fresh layoutText call made with the label's own current settings. A label that
// kept an outdated layout after a setter would therefore differ.
bool sameGlyphs(const engine::TextLayout& a, const engine::TextLayout& b) {
    if (a.glyphs.size() != b.glyphs.size()) {
        return false;
    }
    for (size_t i = 0; i < a.glyphs.size(); ++i) {
        const auto& p = a.glyphs[i];
        const auto& q = b.glyphs[i];
        if (p.codepoint != q.codepoint || p.x != q.x || p.y != q.y || p.line != q.line) {
            return false;
        }
    }
    return true;
}

class TextLabelTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(font, nullptr); }
    std::shared_ptr<const engine::Font> font = scene_tests::shippedFont(21);
};

TEST_F(TextLabelTest, ContentSizeIsTheDimensionsOrElseTheText) {
    TextLabel label("Play", font);
    EXPECT_EQ(label.anchor(), (engine::Vec2{0.5f, 0.5f}));
    const Size ownExtent = engine::layoutText(*font, "Play", {}, HAlign::Left, VAlign::Top).extent;
    EXPECT_EQ(label.contentSize(), ownExtent);

    label.setString("Play again");
    EXPECT_GT(label.contentSize().width, ownExtent.width) << "a longer text is wider";

    // Once dimensions are set they alone decide the size: emptying the text below leaves 400 x 30
    // as it is.
    label.setDimensions({400, 30});
    EXPECT_EQ(label.contentSize(), (Size{400, 30}));
    label.setString("");
    EXPECT_EQ(label.contentSize(), (Size{400, 30}));

    // The text is still empty here, so without dimensions the size falls back to an extent of
    // zero.
    label.setDimensions({});
    EXPECT_EQ(label.contentSize(), (Size{0, 0}));
}

TEST_F(TextLabelTest, LayoutFollowsEveryChange) {
    struct Change {
        const char* name;
        std::function<void(TextLabel&)> apply;
    };
    const Change changes[] = {
        {"string", [](TextLabel& l) { l.setString("Level 2 of 30"); }},
        {"dimensions",
         [](TextLabel& l) {
             l.setDimensions({50, 200});
         }},
        {"horizontal", [](TextLabel& l) { l.setHorizontalAlignment(HAlign::Right); }},
        {"vertical", [](TextLabel& l) { l.setVerticalAlignment(VAlign::Bottom); }},
    };
    for (const auto& change : changes) {
        // The box is larger than the line of text, because an alignment can only move glyphs where
        // there is room to spare.
        TextLabel label("Level 1 of 30", font, {300, 100});
        // Held by value, so that the change applied below cannot alter it and the comparison with
        // the later layout keeps its meaning.
        const engine::TextLayout before = label.layout();
        ASSERT_FALSE(before.glyphs.empty());
        change.apply(label);
        const engine::TextLayout& after = label.layout();
        const engine::TextLayout want =
            engine::layoutText(*font, label.string(), label.dimensions(),
                               label.horizontalAlignment(), label.verticalAlignment());
        EXPECT_TRUE(sameGlyphs(after, want)) << change.name;
        // Guards the check above: if a change moved no glyph, an outdated layout would pass as a
        // correct one.
        EXPECT_FALSE(sameGlyphs(after, before)) << change.name << " changed nothing";
    }
}

TEST_F(TextLabelTest, TextCommandIsCentredOnThePositionInTheLabelsColour) {
    engine::Scene scene;
    auto* label = scene.add(std::make_unique<TextLabel>("Score", font, Size{400, 30}));
    label->setPosition({300, 703});
    label->setColour({255, 200, 0});
    EXPECT_EQ(label->colour(), (engine::Rgb{255, 200, 0}));

    const auto list = scene_tests::drawListOf(scene);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].colour, (engine::Rgba{255, 200, 0, 255}));
    const engine::Corners c = engine::cornersOf(list[0]);
    // The 400 x 30 box is centred on (300, 703), so it runs from 300 - 200 = 100 to 500 across and
    // from 703 - 15 = 688 to 718 upwards.
    EXPECT_NEAR(c.p[0].x, 100, 1e-3);
    EXPECT_NEAR(c.p[0].y, 688, 1e-3);
    EXPECT_NEAR(c.p[2].x, 500, 1e-3);
    EXPECT_NEAR(c.p[2].y, 718, 1e-3);

    // A label without dimensions is centred on its own text.
    label->setDimensions({});
    const auto own = scene_tests::drawListOf(scene);
    const engine::Corners o = engine::cornersOf(own.at(0));
    EXPECT_NEAR((o.p[0].x + o.p[2].x) / 2, 300, 1e-3);
    EXPECT_NEAR(o.p[2].x - o.p[0].x, label->layout().extent.width, 1e-3);
}

TEST_F(TextLabelTest, WithoutAFontTheLabelStaysEmpty) {
    TextLabel label("Hello", nullptr, {120, 40}, HAlign::Center, VAlign::Center);
    EXPECT_TRUE(label.layout().glyphs.empty());
    EXPECT_EQ(label.contentSize(), (Size{120, 40}));
    // A new text asks for a new layout, which has to cope with the null font as the first one did.
    label.setString("Other");
    EXPECT_TRUE(label.layout().glyphs.empty());
}

}  // namespace
