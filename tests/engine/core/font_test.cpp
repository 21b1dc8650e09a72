// The shipped TrueType font through the engine: metrics at a pixel size, kerning, coverage
// bitmaps, and refusal of data that is not a usable font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/asset_files.h"
#include "engine/core/font.h"
#include "tests/engine/core/scene_helpers.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Font;

std::vector<uint8_t> fontBytes() {
    const std::string bytes = testing_support::readFile(testing_support::builtFontPath());
    return {bytes.begin(), bytes.end()};
}

// Font files store numbers with the high byte first, so the bytes 00 01 00 00 read as 65536. Each
// shifted byte is made unsigned before the shift, since a byte of 0x80 or more moved up by 24
// would not fit a signed int.
uint32_t readU32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

void writeU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        // The shift runs 24, 16, 8, 0, which writes the high byte first and mirrors readU32.
        b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    }
}

// The byte offset of a table's directory entry.
size_t directoryEntry(const std::vector<uint8_t>& ttf, const char* tag) {
    // Bytes 4 and 5 of the file hold the number of tables. The directory starts at byte 12 with 16
    // bytes per table: tag, checksum at +4, data offset at +8 and length at +12. The third table's
    // entry is therefore at 12 + 16 * 2 = 44.
    const size_t count = size_t{ttf[4]} << 8 | ttf[5];
    for (size_t i = 0; i < count; ++i) {
        if (std::equal(tag, tag + 4, ttf.begin() + 12 + 16 * i)) {
            return 12 + 16 * i;
        }
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller carries on with
    // offset 0.
    ADD_FAILURE() << "no table " << tag;
    return 0;
}

TEST(FontMetrics, PixelSizeIsTheAscentToDescentHeight) {
    for (float size : {10.0f, 21.0f, 64.0f}) {
        const auto font = Font::fromData(fontBytes(), size);
        ASSERT_NE(font, nullptr);
        EXPECT_FLOAT_EQ(font->pixelSize(), size);
        // Both ascent and descent count as positive distances from the baseline, so their sum, not
        // their difference, gives the pixel size.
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
    EXPECT_EQ(space.width * space.height, 0) << "a space has no ink";
    // Vertical positions grow downwards from the baseline: a negative top lies above it, and top +
    // height is the lower edge of the box.
    EXPECT_LT(w.top, 0) << "capitals rise above the baseline";
    EXPECT_GT(-w.top, font->ascent() / 2);
    EXPECT_LE(-w.top, font->ascent() + 1);
    EXPECT_GT(g.top + g.height, 2) << "a descender goes below the baseline";
    EXPECT_GT(w.width, 0);
    EXPECT_LE(w.width, w.advance + 2);
}

TEST(FontMetrics, KerningPullsKnownPairsTogether) {
    const auto font = scene_tests::shippedFont(21);
    ASSERT_NE(font, nullptr);
    // Kerning is an adjustment in pixels at this size; negative values move the second glyph
    // closer, and a pair without an adjustment gives exactly 0.
    EXPECT_LT(font->kerning('A', 'V'), -0.5f);
    EXPECT_LT(font->kerning('T', 'o'), -0.5f);
    EXPECT_EQ(font->kerning('l', 'l'), 0.0f);
}

TEST(FontMetrics, RasterizedCoverageMatchesTheBox) {
    const auto font = scene_tests::shippedFont(21);
    ASSERT_NE(font, nullptr);
    const engine::GlyphMetrics m = font->metrics('O');
    const engine::GlyphBitmap bitmap = font->rasterize('O');
    ASSERT_EQ(bitmap.width, m.width);
    ASSERT_EQ(bitmap.height, m.height);
    ASSERT_EQ(bitmap.coverage.size(), static_cast<size_t>(m.width * m.height));
    // The ring is inked; its centre is the counter, empty.
    const auto at = [&](int x, int y) { return bitmap.coverage[y * bitmap.width + x]; };
    // Two neighbouring columns are added because the smoothed left edge can spread its ink over
    // both. The bytes are promoted to int, so the sum can pass 255 without wrapping.
    EXPECT_GT(at(0, bitmap.height / 2) + at(1, bitmap.height / 2), 200);
    EXPECT_EQ(at(bitmap.width / 2, bitmap.height / 2), 0);
    EXPECT_EQ(*std::max_element(bitmap.coverage.begin(), bitmap.coverage.end()), 255);

    EXPECT_TRUE(font->rasterize(' ').coverage.empty());
}

TEST(FontMetrics, CodePointsWithoutGlyphsAreHarmless) {
    const auto font = scene_tests::shippedFont(21);
    ASSERT_NE(font, nullptr);
    // These are the last Unicode code point, the first value beyond it, the largest 32-bit value
    // (which is -1 when taken as a signed int) and zero.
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
    // The unchanged bytes must load first; otherwise the refusals below could come from the font
    // itself and not from the change made to it.
    ASSERT_NE(Font::fromData(good, 21), nullptr);

    std::vector<uint8_t> tablePastEnd = good;
    // Offset 12 in the entry is the table's length. With the length set to the whole file size,
    // any table that does not start at byte 0 must end past the file.
    writeU32(tablePastEnd, directoryEntry(good, "glyf") + 12, static_cast<uint32_t>(good.size()));
    std::vector<uint8_t> noCmap = good;
    // Overwriting the tag leaves the table's data in place but makes it impossible to find by
    // name.
    std::copy_n("xxxx", 4, noCmap.begin() + directoryEntry(good, "cmap"));
    // One byte changed in the middle of a table the rasterizer reads.
    const auto damaged = [&good](const char* tag) {
        std::vector<uint8_t> bytes = good;
        const size_t entry = directoryEntry(good, tag);
        // The table's offset plus half its length gives the middle byte. XOR with a nonzero value
        // always changes the byte, whatever it held, and the directory's checksum is left as it
        // was, so the two no longer agree.
        bytes.at(readU32(good, entry + 8) + readU32(good, entry + 12) / 2) ^= 0x5a;
        return bytes;
    };

    struct BadCase {
        const char* name;
        std::vector<uint8_t> bytes;
        float size;
        const char* reason;  // the whole message: the check that refuses the case, no other
    };
    const char* const kBadSize = "the pixel size must be positive and at most 1024";
    // The reasons also fix the order of the checks. The 12-byte file, for example, has a complete
    // header and passes the length check, then fails because its directory entries are absent.
    const BadCase cases[] = {
        {"empty", {}, 21, "too short for a font header"},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12), 21,
         "table directory runs past the end of the file"},
        // The glyph outlines are the first table in the directory's order to lie past the cut.
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), 21,
         "table \"glyf\" runs past the end of the file"},
        {"text", std::vector<uint8_t>(300, 'x'), 21, "not a TrueType font"},
        {"table past the end", tablePastEnd, 21, "table \"glyf\" runs past the end of the file"},
        {"no character map", noCmap, 21, "table \"cmap\" is missing"},
        {"damaged outlines", damaged("glyf"), 21, "table \"glyf\" is damaged (checksum mismatch)"},
        {"damaged glyph locations", damaged("loca"), 21,
         "table \"loca\" is damaged (checksum mismatch)"},
        {"damaged character map", damaged("cmap"), 21,
         "table \"cmap\" is damaged (checksum mismatch)"},
        {"damaged positioning", damaged("GPOS"), 21,
         "table \"GPOS\" is damaged (checksum mismatch)"},
        {"damaged kerning", damaged("kern"), 21, "table \"kern\" is damaged (checksum mismatch)"},
        {"zero size", good, 0, kBadSize},
        {"negative size", good, -4, kBadSize},
        {"size not a number", good, std::nanf(""), kBadSize},
    };
    for (const auto& c : cases) {
        std::string why;
        // Each case gets a fresh string, so a refusal that gave no reason would show up as an
        // empty text and not as the previous case's message.
        EXPECT_EQ(Font::fromData(c.bytes, c.size, &why), nullptr) << c.name;
        EXPECT_EQ(why, c.reason) << c.name;
    }
}

uint32_t readU16(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b[at]} << 8 | b[at + 1];
}

void writeU16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v >> 8);
    b[at + 1] = static_cast<uint8_t>(v);
}

// Goes through the directory entry to the table's data: the result is a position in the file, not
// the position of the entry.
size_t tableAt(const std::vector<uint8_t>& ttf, const char* tag) {
    return readU32(ttf, directoryEntry(ttf, tag) + 8);
}

// Gives every table its correct checksum again, as a file crafted to pass them would have.
void repairChecksums(std::vector<uint8_t>& ttf) {
    const size_t count = readU16(ttf, 4);
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = 12 + 16 * i;
        const size_t offset = readU32(ttf, entry + 8);
        const size_t length = readU32(ttf, entry + 12);
        // The head table stores a checksum adjustment for the whole file in its bytes 8 to 11. The
        // format counts that word as zero when the table's own checksum is computed.
        const bool head = std::equal(ttf.begin() + entry, ttf.begin() + entry + 4, "head");
        uint32_t sum = 0;
        for (size_t at = 0; at < length; at += 4) {
            uint32_t word = 0;
            for (size_t k = 0; k < 4; ++k) {
                // A last word that is cut short is filled with zero bytes. For a length of 6, the
                // second word is made of bytes 4 and 5 followed by two zeros.
                word = word << 8 | (at + k < length ? ttf[offset + at + k] : 0);
            }
            sum += head && at == 8 ? 0 : word;
        }
        // The sum wraps modulo 2^32, as the format defines it. Only the checksum field of the
        // entry is written; offset and length stay as the test case left them.
        writeU32(ttf, entry + 4, sum);
    }
}

// Where a glyph's outline starts in the file (the font uses long or short glyph locations).
size_t glyphAt(const std::vector<uint8_t>& ttf, uint32_t glyph) {
    const size_t loca = tableAt(ttf, "loca");
    // The 16-bit field at byte 50 of head selects the location format. Long entries are byte
    // offsets in 4 bytes; short ones take 2 bytes and hold half the offset, so a stored 100 means
    // byte 200.
    const bool longOffsets = readU16(ttf, tableAt(ttf, "head") + 50) == 1;
    return tableAt(ttf, "glyf") +
           (longOffsets ? readU32(ttf, loca + 4 * glyph) : 2 * readU16(ttf, loca + 2 * glyph));
}

// The first glyph with contours that rise above their lowest point.
uint32_t firstOutlinedGlyph(const std::vector<uint8_t>& ttf) {
    // Glyph 0 is skipped because it stands for missing characters. The loop has no upper limit and
    // relies on the font containing a glyph that fits.
    for (uint32_t glyph = 1;; ++glyph) {
        const size_t at = glyphAt(ttf, glyph);
        // Equal neighbouring locations mean a glyph without an outline, such as a space. A
        // negative contour count marks a composite. The bottom (+4) and top (+8) of the box must
        // differ, or the case that copies one over the other would change nothing.
        if (glyphAt(ttf, glyph + 1) > at && static_cast<int16_t>(readU16(ttf, at)) > 0 &&
            readU16(ttf, at + 8) != readU16(ttf, at + 4)) {
            return glyph;
        }
    }
}

TEST(FontData, HostileFontsWithCorrectChecksumsAreRefused) {
    const std::vector<uint8_t> good = fontBytes();
    // The glyph and its position are worked out once from the good font. They stay valid for every
    // case, because the changes overwrite bytes in place and never move a table.
    const uint32_t glyph = firstOutlinedGlyph(good);
    const size_t outline = glyphAt(good, glyph);
    // Each case changes the shipped font in one place the rasterizer would follow out of bounds
    // (or into itself), then repairs the checksums.
    const std::string unusable = "glyph " + std::to_string(glyph) + " is unusable";
    struct HostileCase {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> change;
        std::string reason;  // the whole message
    };
    const HostileCase cases[] = {
        {"character map directory past its table",
         [](auto& b) { writeU16(b, tableAt(b, "cmap") + 2, 0xffff); },
         "the character map directory is unusable"},
        {"metrics for no glyph", [](auto& b) { writeU16(b, tableAt(b, "hhea") + 34, 0); },
         "the horizontal header is unusable"},
        {"glyph location past the outlines",
         [glyph](auto& b) {
             // A glyph ends where the next one starts, so changing entry glyph + 1 stretches this
             // glyph while its own start stays put. In the short format 0xfff0 stands for byte
             // 131040.
             const size_t loca = tableAt(b, "loca");
             if (readU16(b, tableAt(b, "head") + 50) == 1) {
                 writeU32(b, loca + 4 * (glyph + 1), 0x7ffffff0u);
             } else {
                 writeU16(b, loca + 2 * (glyph + 1), 0xfff0);
             }
         },
         unusable},
        {"composite glyph made of itself",
         [glyph, outline](auto& b) {
             writeU16(b, outline, 0xffff);       // -1 contours: a composite
             writeU16(b, outline + 10, 0x0002);  // offsets as x, y bytes; the last component
             // Naming the glyph as its own component would send a reader that follows components
             // round without end.
             writeU16(b, outline + 12, glyph);
             writeU16(b, outline + 14, 0);
         },
         unusable},
        {"outline above its box",
         [outline](auto& b) { writeU16(b, outline + 8, readU16(b, outline + 4)); },
         "the outline of glyph " + std::to_string(glyph) + " rises above its box"},
        {"kerning pairs past the table",
         [](auto& b) { writeU16(b, tableAt(b, "kern") + 10, 0xffff); },
         "the kerning table is unusable"},
        {"positioning lookups past the table",
         [](auto& b) {
             const size_t gpos = tableAt(b, "GPOS");
             // The 16-bit value at byte 8 of GPOS is the offset of the lookup list, and the list
             // begins with its count. The write therefore claims 65535 lookups.
             writeU16(b, gpos + readU16(b, gpos + 8), 0xffff);
         },
         "the positioning table is unusable"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.change(bytes);
        // The repair has to follow the change. Otherwise the checksum mismatch would refuse the
        // font first and the deeper check would not be reached.
        repairChecksums(bytes);
        std::string why;
        EXPECT_EQ(Font::fromData(bytes, 21, &why), nullptr) << c.name;
        EXPECT_EQ(why, c.reason) << c.name;
    }
    std::vector<uint8_t> repaired = good;
    // Repairing an untouched font must change no byte. This shows that the helper computes the
    // same sums as the shipped file holds, so the cases above differ only by their intended
    // change.
    repairChecksums(repaired);
    EXPECT_EQ(repaired, good);
    EXPECT_EQ(Font::fromData(good, 1e30f), nullptr) << "a pixel size far beyond any text";
}

TEST(FontData, LoadReportsMissingAndBrokenAssets) {
    testing_support::TempDir dir;
    ASSERT_TRUE(testing_support::writeFile(dir.file("fonts/broken.ttf"), "not a font"));
    engine::AssetFiles assets;
    assets.addRoot(dir.path());
    // Two roots are in use: the broken font exists in the temporary folder, and the shipped font
    // comes from the built assets.
    assets.addRoot(testing_support::builtAssetDir());

    EXPECT_NE(Font::load(assets, "fonts/arial.ttf", 21), nullptr);
    for (const std::string name : {"fonts/missing.ttf", "fonts/broken.ttf"}) {
        // A new capture for each name makes the count of one line apply to that load alone.
        scene_tests::LogCapture log;
        EXPECT_EQ(Font::load(assets, name, 21), nullptr) << name;
        ASSERT_EQ(log.lines().size(), 1u) << name;
        EXPECT_NE(log.lines()[0].find(name), std::string::npos) << log.lines()[0];
    }
}

}  // namespace
