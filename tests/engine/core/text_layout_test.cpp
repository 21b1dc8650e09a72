// Text layout with the shipped font: word wrap inside a box, letter breaks for over-long words,
// explicit newlines, the three horizontal and three vertical alignments, and odd input.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/text_layout.h"
#include "engine/core/utf8.h"
#include "tests/engine/core/scene_helpers.h"

namespace {

using engine::HAlign;
using engine::Size;
using engine::TextLayout;
using engine::VAlign;

// Lays out short texts with one font shared by the suite and checks line breaks, line widths and
// glyph positions. Texts go in through lay(); inkByLine turns the result into one string per line,
// while penX and baseline take a glyph's own bearings off its box so that positions can be
// compared exactly. Expected widths come from widthOf or the font's metrics, so the tests hold no
// pixel widths that depend on the font. The static font must be loaded before any helper runs, as
// they dereference it unchecked.
class TextLayoutTest : public ::testing::Test {
  protected:
    // Runs once per suite, not per test. TextAlignment derives from this fixture and is a suite of
    // its own, so the font is loaded and dropped again for it.
    static void SetUpTestSuite() { font = scene_tests::shippedFont(21); }
    static void TearDownTestSuite() { font.reset(); }
    void SetUp() override { ASSERT_NE(font, nullptr); }

    static TextLayout lay(const std::string& text, Size box = {}, HAlign h = HAlign::Left,
                          VAlign v = VAlign::Top) {
        return engine::layoutText(*font, text, box, h, v);
    }
    // The width of a text on one line, trailing spaces left out.
    static float widthOf(const std::string& text) { return lay(text).lineWidths.at(0); }
    // The inked characters of each line, as UTF-8 (spaces have no ink, so they are missing).
    static std::vector<std::string> inkByLine(const TextLayout& layout) {
        // Sized by the line widths, not by the glyphs, so a line without ink still shows up as an
        // empty string.
        std::vector<std::string> lines(layout.lineWidths.size());
        for (const auto& g : layout.glyphs) {
            // Code points beyond ASCII do not fit one char and become '?'. The checked at() throws
            // if a glyph names a line that has no width.
            lines.at(g.line) += g.codepoint < 0x80 ? static_cast<char>(g.codepoint) : '?';
        }
        return lines;
    }
    // Where the pen started on the glyph's line: its box minus the glyph's own bearing.
    static float penX(const engine::PlacedGlyph& g) {
        return g.x - font->metrics(g.codepoint).left;
    }
    static float baseline(const engine::PlacedGlyph& g) {
        return g.y - font->metrics(g.codepoint).top;
    }

    static std::shared_ptr<const engine::Font> font;
};

// A static data member that is not inline needs this one definition outside the class. It is null
// until SetUpTestSuite fills it.
std::shared_ptr<const engine::Font> TextLayoutTest::font;

TEST_F(TextLayoutTest, WrapsAtSpacesWhenTheNextWordWouldOverflow) {
    const float twoWords = widthOf("one two");
    struct WrapCase {
        float boxWidth;
        std::vector<std::string> lines;
    };
    // Width 0 means no wrapping. A box exactly as wide as "one two" still holds both words, and
    // half a unit less sends "two" to the next line. The double space before "three" must not
    // cause an empty line or count towards the width at a break.
    const WrapCase cases[] = {
        {0, {"onetwothree"}},
        {widthOf("one two  three") + 0.01f, {"onetwothree"}},
        {twoWords + 5, {"onetwo", "three"}},
        {twoWords, {"onetwo", "three"}},
        {twoWords - 0.5f, {"one", "two", "three"}},
    };
    for (const auto& c : cases) {
        const TextLayout layout = lay("one two  three", {c.boxWidth, 0});
        EXPECT_EQ(inkByLine(layout), c.lines) << "box width " << c.boxWidth;
    }

    const TextLayout layout = lay("one two  three", {twoWords + 5, 0});
    ASSERT_EQ(layout.lineWidths.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lineWidths[0], twoWords);
    EXPECT_FLOAT_EQ(layout.lineWidths[1], widthOf("three"));
    // The spaces at the break are dropped: the second line starts at the left edge.
    const auto& t = layout.glyphs.at(6);
    // Spaces have no glyphs, so "onetwo" takes indices 0 to 5 and index 6 is the first letter of
    // "three".
    ASSERT_EQ(t.codepoint, 't');
    EXPECT_FLOAT_EQ(penX(t), 0);
    EXPECT_FLOAT_EQ(baseline(t) - baseline(layout.glyphs[0]), font->lineHeight());
    // The box keeps the width asked for and takes its missing height from the two lines, while the
    // extent is only as wide as the widest line.
    EXPECT_EQ(layout.box, (Size{twoWords + 5, 2 * font->lineHeight()}));
    EXPECT_EQ(layout.extent, (Size{twoWords, 2 * font->lineHeight()}));
}

TEST_F(TextLayoutTest, WordWiderThanTheBoxBreaksBetweenLetters) {
    // Room for four letters, with a little slack so that rounding does not push the fourth one
    // out.
    const float box = widthOf("abcd") + 0.01f;
    const TextLayout layout = lay("hi abcdefghijklmn", {box, 0});
    const std::vector<std::string> lines = inkByLine(layout);
    // The number of lines depends on the letters' widths, so only a lower bound is set. It also
    // keeps the indexing below in range.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "hi") << "the long word starts on a line of its own";
    EXPECT_EQ(lines[1], "abcd");
    std::string joined;
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_FALSE(lines[i].empty()) << "line " << i;
        EXPECT_LE(layout.lineWidths[i], box) << "line " << i;
        joined += lines[i];
    }
    EXPECT_EQ(joined, "abcdefghijklmn");

    // Even a box narrower than one letter makes progress, one letter a line.
    EXPECT_EQ(inkByLine(lay("WWW", {1, 0})), (std::vector<std::string>{"W", "W", "W"}));
}

TEST_F(TextLayoutTest, NewlinesBreakLines) {
    struct NewlineCase {
        const char* text;
        std::vector<std::string> lines;
    };
    // Every newline opens a line, even with nothing on it: "a\n\nb" gives three lines with an
    // empty middle one, and a newline at the end leaves an empty last line.
    const NewlineCase cases[] = {
        {"ab\ncd", {"ab", "cd"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\na", {"", "a"}},
        {"a\n", {"a", ""}},
    };
    for (const auto& c : cases) {
        const TextLayout layout = lay(c.text);
        EXPECT_EQ(inkByLine(layout), c.lines) << c.text;
        // Lines without ink count towards the height too, so "a\n" is two line heights tall.
        EXPECT_FLOAT_EQ(layout.extent.height, font->lineHeight() * c.lines.size()) << c.text;
    }
    const TextLayout layout = lay("ab\ncd");
    ASSERT_EQ(layout.glyphs.size(), 4u);
    EXPECT_FLOAT_EQ(baseline(layout.glyphs[2]) - baseline(layout.glyphs[0]), font->lineHeight());
    EXPECT_FLOAT_EQ(penX(layout.glyphs[2]), 0);
    EXPECT_FLOAT_EQ(layout.lineWidths[1], widthOf("cd"));
}

// Takes the shared font and helpers from TextLayoutTest and adds a pair of alignments as the
// parameter.
class TextAlignment : public TextLayoutTest,
                      public ::testing::WithParamInterface<std::tuple<HAlign, VAlign>> {};

TEST_P(TextAlignment, PlacesEachLineAndTheBlockInTheBox) {
    const auto [h, v] = GetParam();
    const Size box{300, 120};
    const TextLayout layout = lay("Hello there\nyou", box, h, v);
    ASSERT_EQ(layout.lineWidths.size(), 2u);
    EXPECT_EQ(layout.box, box);
    const float block = 2 * font->lineHeight();
    // The room left over in the height goes wholly below the block, half above it or wholly above
    // it. Layout y grows downwards, so this is the distance from the box's upper edge to the first
    // line.
    const float top = v == VAlign::Top      ? 0
                      : v == VAlign::Center ? (box.height - block) / 2
                                            : box.height - block;
    for (const auto& g : layout.glyphs) {
        // Each line is aligned by its own width: at the right, the shorter "you" starts further in
        // than "Hello there".
        const float width = layout.lineWidths[g.line];
        const float left = h == HAlign::Left     ? 0
                           : h == HAlign::Center ? (box.width - width) / 2
                                                 : box.width - width;
        // These two letters each occur once, at the start of a line. For other letters the pen
        // also depends on the advances before them.
        if (g.codepoint == 'H' || g.codepoint == 'y') {
            EXPECT_NEAR(penX(g), left, 1e-3) << "line " << g.line;
        }
        EXPECT_NEAR(baseline(g), top + font->ascent() + g.line * font->lineHeight(), 1e-3);
        // Ink may reach a little past a glyph's advance, hence the 2 units of tolerance.
        EXPECT_LE(g.x + g.width, box.width + 2) << "ink stays in the box";
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllNine, TextAlignment,
    ::testing::Combine(::testing::Values(HAlign::Left, HAlign::Center, HAlign::Right),
                       ::testing::Values(VAlign::Top, VAlign::Center, VAlign::Bottom)));

TEST_F(TextLayoutTest, TrailingSpacesDoNotShiftAlignedText) {
    // Left alignment is left out because spaces at the end could not shift the text there anyway.
    for (HAlign h : {HAlign::Center, HAlign::Right}) {
        const TextLayout plain = lay("Hi", {200, 40}, h);
        const TextLayout padded = lay("Hi    ", {200, 40}, h);
        EXPECT_FLOAT_EQ(padded.lineWidths[0], plain.lineWidths[0]);
        ASSERT_EQ(padded.glyphs.size(), 2u);
        EXPECT_FLOAT_EQ(padded.glyphs[0].x, plain.glyphs[0].x);
    }
    // Leading spaces are part of the line.
    EXPECT_GT(widthOf("  Hi"), widthOf("Hi"));
}

TEST_F(TextLayoutTest, MeasuresRealGlyphsWithKerning) {
    EXPECT_GT(widthOf("WWW"), 2 * widthOf("iii"));
    const float apart = font->metrics('A').advance + font->metrics('V').advance;
    EXPECT_FLOAT_EQ(widthOf("AV"), apart + font->kerning('A', 'V'));
    const TextLayout av = lay("AV");
    ASSERT_EQ(av.glyphs.size(), 2u);
    // Kerning moves the second glyph itself, not just the total width: its pen starts at the
    // advance of 'A' plus the kerning of the pair.
    EXPECT_FLOAT_EQ(penX(av.glyphs[1]), font->metrics('A').advance + font->kerning('A', 'V'));
}

TEST_F(TextLayoutTest, ZeroBoxIsTheTextsOwnExtent) {
    const TextLayout layout = lay("wide line\nshort", {}, HAlign::Right, VAlign::Bottom);
    EXPECT_EQ(layout.box, layout.extent);
    EXPECT_FLOAT_EQ(layout.extent.width, widthOf("wide line"));
    EXPECT_FLOAT_EQ(layout.extent.height, 2 * font->lineHeight());
    // With no box there is no room to spare, so even right and bottom alignment leave the widest
    // line at x 0 and the first baseline at the ascent.
    EXPECT_NEAR(penX(layout.glyphs.at(0)), 0, 1e-3);
    EXPECT_NEAR(baseline(layout.glyphs.at(0)), font->ascent(), 1e-3);

    // One zero dimension takes the extent's, the other stays.
    const TextLayout tall = lay("ab", {0, 90});
    EXPECT_EQ(tall.box, (Size{widthOf("ab"), 90}));
}

TEST_F(TextLayoutTest, EmptyAndMalformedText) {
    const TextLayout empty = lay("", {}, HAlign::Center, VAlign::Center);
    EXPECT_TRUE(empty.glyphs.empty());
    // Empty text has no line at all, whereas text made only of spaces, further down, has one line
    // of width 0.
    EXPECT_TRUE(empty.lineWidths.empty());
    EXPECT_EQ(empty.extent, (Size{0, 0}));
    EXPECT_EQ(empty.box, (Size{0, 0}));
    EXPECT_EQ(lay("", {100, 40}).box, (Size{100, 40}));
    EXPECT_EQ(lay("   ").lineWidths, std::vector<float>{0.0f});

    // 0xff cannot occur in UTF-8, and 0xc3 needs a continuation byte but meets 'z'. Each becomes
    // one replacement character, and 'z' itself survives.
    const TextLayout bad = lay("a\xff\xc3z", {500, 0});
    std::vector<uint32_t> shown;
    for (const auto& g : bad.glyphs) {
        shown.push_back(g.codepoint);
    }
    const uint32_t r = engine::kReplacementCharacter;
    EXPECT_EQ(shown, (std::vector<uint32_t>{'a', r, r, 'z'}));
    // Replacement characters are measured like other glyphs, with their advance and the kerning of
    // the three neighbouring pairs.
    EXPECT_NEAR(bad.lineWidths[0],
                widthOf("a") + 2 * font->metrics(r).advance + font->metrics('z').advance +
                    font->kerning('a', r) + font->kerning(r, r) + font->kerning(r, 'z'),
                1e-3);
}

}  // namespace
