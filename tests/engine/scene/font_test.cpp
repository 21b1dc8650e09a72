// The shipped TrueType font through the engine: metrics at a pixel size, kerning, coverage
// bitmaps, and refusal of data that is not a usable font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/asset_files.h"
#include "engine/core/font.h"
#include "tests/engine/scene/scene_helpers.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Font;

// Loads the built font from memory and from asset folders, then checks its measures, its glyph
// bitmaps and which input yields no font. The byte helpers serve the refusal test: they find a
// table's entry in the font's directory and read or overwrite its fields, so that each bad copy
// differs from a working font in one known way. The metric tests share no state, as each makes its
// own font.
std::vector<uint8_t> fontBytes() {
    const std::string bytes = testing_support::readFile(testing_support::builtFontPath());
    return {bytes.begin(), bytes.end()};
}

// TrueType numbers are big-endian: bytes 0, 1, 2, 3 read as 0x00010203. The bytes are widened
// before the shift because a plain byte becomes a signed int, which a shift by 24 could overflow.
// Needs four bytes from the offset on.
uint32_t readU32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

void writeU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    // Shifts of 24, 16, 8 and 0 put the highest byte first, the order readU32 expects.
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    }
}

// The byte offset of a table's directory entry.
size_t directoryEntry(const std::vector<uint8_t>& ttf, const char* tag) {
    // The table count is a big-endian 16-bit number at offset 4 of the 12-byte header. Entries of
    // 16 bytes follow, so the third one starts at 12 + 16 * 2 = 44.
    const size_t count = size_t{ttf[4]} << 8 | ttf[5];
    for (size_t i = 0; i < count; ++i) {
        if (std::equal(tag, tag + 4, ttf.begin() + 12 + 16 * i)) {
            return 12 + 16 * i;
        }
    }
    // Marks the test failed but does not stop it; the caller goes on with offset 0, the file
    // header.
    ADD_FAILURE() << "no table " << tag;
    return 0;
}

TEST(FontMetrics, PixelSizeIsTheAscentToDescentHeight) {
    for (float size : {10.0f, 21.0f, 64.0f}) {
        const auto font = Font::fromData(fontBytes(), size);
        ASSERT_NE(font, nullptr);
        EXPECT_FLOAT_EQ(font->pixelSize(), size);
        // Descent counts as a positive distance below the baseline, so the two add up to the size.
        EXPECT_NEAR(font->ascent() + font->descent(), size, 1e-3) << size;
        EXPECT_GT(font->ascent(), font->descent());
        EXPECT_GE(font->lineHeight(), size);
        EXPECT_LT(font->lineHeight(), size * 1.2f);
    }
}

TEST(FontMetrics, GlyphsHaveTheirOwnWidthsAndBoxes) {
    const auto font = scene_tests::shippedFont(21);
    ASSERT_NE(font, nullptr);
    const engine::GlyphMetrics w = font->metrics('W');
    const engine::GlyphMetrics i = font->metrics('i');
    const engine::GlyphMetrics g = font->metrics('g');
    const engine::GlyphMetrics space = font->metrics(' ');
    EXPECT_GT(w.advance, 2 * i.advance) << "a proportional font";
    EXPECT_GT(space.advance, 0);
    // The product is 0 when either side is, so a box with only one empty side passes too.
    EXPECT_EQ(space.width * space.height, 0) << "a space has no ink";
    EXPECT_LT(w.top, 0) << "capitals rise above the baseline";
    EXPECT_GT(-w.top, font->ascent() / 2);
    // Y grows downwards from the baseline, so top is negative for a capital. The extra pixel
    // leaves room for a box rounded out to whole pixels.
    EXPECT_LE(-w.top, font->ascent() + 1);
    EXPECT_GT(g.top + g.height, 2) << "a descender goes below the baseline";
    EXPECT_GT(w.width, 0);
    EXPECT_LE(w.width, w.advance + 2);
}

TEST(FontMetrics, KerningPullsKnownPairsTogether) {
    const auto font = scene_tests::shippedFont(21);
    ASSERT_NE(font, nullptr);
    // Kerning is in pixels at this size, and negative values move the second glyph closer.
    EXPECT_LT(font->kerning('A', 'V'), -0.5f);
    EXPECT_LT(font->kerning('T', 'o'), -0.5f);
    EXPECT_EQ(font->kerning('l', 'l'), 0.0f);
}

TEST(FontMetrics, RasterizedCoverageMatchesTheBox) {
    const auto font = scene_tests::shippedFont(21);
    ASSERT_NE(font, nullptr);
    const engine::GlyphMetrics m = font->metrics('O');
    const engine::GlyphBitmap bitmap = font->rasterize('O');
    // These checks are fatal because the lookups below index the bitmap by its width and height.
    ASSERT_EQ(bitmap.width, m.width);
    ASSERT_EQ(bitmap.height, m.height);
    ASSERT_EQ(bitmap.coverage.size(), static_cast<size_t>(m.width * m.height));
    // The ring is inked; its centre is the counter, empty.
    const auto at = [&](int x, int y) { return bitmap.coverage[y * bitmap.width + x]; };
    // The sum of the two leftmost columns at mid height, since antialiasing can split the stroke's
    // edge between them. The bytes add as ints, so the sum can pass 255 without wrapping.
    EXPECT_GT(at(0, bitmap.height / 2) + at(1, bitmap.height / 2), 200);
    EXPECT_EQ(at(bitmap.width / 2, bitmap.height / 2), 0);
    EXPECT_EQ(*std::max_element(bitmap.coverage.begin(), bitmap.coverage.end()), 255);

    EXPECT_TRUE(font->rasterize(' ').coverage.empty());
}

TEST(FontMetrics, CodePointsWithoutGlyphsAreHarmless) {
    const auto font = scene_tests::shippedFont(21);
    ASSERT_NE(font, nullptr);
    // The last Unicode code point, the first value beyond it, the largest 32-bit value and zero.
    for (uint32_t cp : {0x10FFFFu, 0x110000u, 0xFFFFFFFFu, 0u}) {
        const engine::GlyphMetrics m = font->metrics(cp);
        EXPECT_TRUE(std::isfinite(m.advance)) << cp;
        const engine::GlyphBitmap b = font->rasterize(cp);
        EXPECT_EQ(b.coverage.size(), static_cast<size_t>(b.width * b.height)) << cp;
        EXPECT_TRUE(std::isfinite(font->kerning(cp, 'A'))) << cp;
    }
}

TEST(FontData, UnusableDataIsRefused) {
    const std::vector<uint8_t> good = fontBytes();
    // Shows that the untouched bytes load at this size, so a refusal below comes from the one
    // thing its case changes.
    ASSERT_NE(Font::fromData(good, 21), nullptr);

    std::vector<uint8_t> tablePastEnd = good;
    // The length field sits 12 bytes into an entry. A length equal to the whole file, counted from
    // the table's own offset, must run past the end.
    writeU32(tablePastEnd, directoryEntry(good, "glyf") + 12, static_cast<uint32_t>(good.size()));
    std::vector<uint8_t> noCmap = good;
    // Only the tag changes; the table's data stays, but a lookup by name no longer finds it.
    std::copy_n("xxxx", 4, noCmap.begin() + directoryEntry(good, "cmap"));
    // One byte changed in the middle of a table the rasterizer reads.
    const auto damaged = [&good](const char* tag) {
        std::vector<uint8_t> bytes = good;
        const size_t entry = directoryEntry(good, tag);
        // Offset and length sit at 8 and 12 in the entry: a table at 1000 of length 400 is changed
        // at byte 1200. The xor with a nonzero value is sure to alter the byte, while the
        // directory keeps the table's old checksum.
        bytes.at(readU32(good, entry + 8) + readU32(good, entry + 12) / 2) ^= 0x5a;
        return bytes;
    };

    struct BadCase {
        const char* name;
        std::vector<uint8_t> bytes;
        float size;
    };
    const BadCase cases[] = {
        {"empty", {}, 21},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12), 21},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), 21},
        {"text", std::vector<uint8_t>(300, 'x'), 21},
        {"table past the end", tablePastEnd, 21},
        {"no character map", noCmap, 21},
        {"damaged outlines", damaged("glyf"), 21},
        {"damaged glyph locations", damaged("loca"), 21},
        {"damaged character map", damaged("cmap"), 21},
        {"damaged positioning", damaged("GPOS"), 21},
        {"damaged kerning", damaged("kern"), 21},
        {"zero size", good, 0},
        {"negative size", good, -4},
        {"size not a number", good, std::nanf("")},
    };
    // The last three cases use good bytes, so only the size can be refused. NaN compares false
    // with every number, so a plain "size <= 0" test would let it through.
    for (const auto& c : cases) {
        EXPECT_EQ(Font::fromData(c.bytes, c.size), nullptr) << c.name;
    }
}

TEST(FontData, LoadReportsMissingAndBrokenAssets) {
    testing_support::TempDir dir;
    ASSERT_TRUE(testing_support::writeFile(dir.file("fonts/broken.ttf"), "not a font"));
    engine::AssetFiles assets;
    // The broken file is in the temporary root and the real font in the built one, so both roots
    // are needed.
    assets.addRoot(dir.path());
    assets.addRoot(testing_support::builtAssetDir());

    EXPECT_NE(Font::load(assets, "fonts/arial.ttf", 21), nullptr);
    for (const std::string name : {"fonts/missing.ttf", "fonts/broken.ttf"}) {
        // A new capture for each name, so the count below covers a single load.
        scene_tests::LogCapture log;
        EXPECT_EQ(Font::load(assets, name, 21), nullptr) << name;
        ASSERT_EQ(log.lines().size(), 1u) << name;
        EXPECT_NE(log.lines()[0].find(name), std::string::npos) << log.lines()[0];
    }
}

}  // namespace
