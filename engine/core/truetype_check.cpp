// The structural walk behind checkTrueType. Each check mirrors what the rasterizer reads (the same
// table entries, the same character map subtable, the same fields) and requires it to lie inside
// its table, so that the rasterizer's unchecked reads stay inside the file.
#include "engine/core/truetype_check.h"

#include <cstring>
#include <optional>

#include "engine/core/truetype_kerning_check.h"
#include "engine/core/truetype_outline_check.h"
#include "engine/core/truetype_span.h"

namespace engine {

namespace {

using truetype::readU16;
using truetype::readU32;
using truetype::Span;

const char* const kRequiredTables[] = {"cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp"};
const char* const kOptionalTables[] = {"GPOS", "kern"};

// The head table's checksum is taken with its checksum-adjustment field (bytes 8-11) as zero.
constexpr uint64_t kHeadAdjustmentOffset = 8;

// The sum of the table's big-endian 32-bit words, the last one padded with zeros.
uint32_t tableChecksum(const uint8_t* table, uint64_t length, bool isHead) {
    // The sum is meant to wrap modulo 2^32, as the font format defines it.
    uint32_t sum = 0;
    for (uint64_t at = 0; at < length; at += 4) {
        uint32_t word = 0;
        for (uint64_t k = 0; k < 4; ++k) {
            // For a length of 6 the second word is made of bytes 4 and 5 followed by two zero
            // bytes.
            word = word << 8 | (at + k < length ? table[at + k] : 0);
        }
        if (!(isHead && at == kHeadAdjustmentOffset)) {
            sum += word;
        }
    }
    return sum;
}

// Runs the checks from the outside in: header, directory, table bounds and checksums, then table
// contents. Each stage relies on the ones before it, and the first failure ends the run with its
// reason in why_.
class Checker {
  public:
    Checker(const std::vector<uint8_t>& ttf, std::string* why) : ttf_(ttf), why_(why) {}

    bool run() {
        if (ttf_.size() < 12) {
            return fail("too short for a font header");
        }
        const uint32_t version = readU32(ttf_.data());
        if (version != 0x00010000u && version != 0x74727565u /* "true" */) {
            return fail("not a TrueType font");
        }
        // The directory has 16 bytes per table after a 12-byte header, so 10 tables need 172
        // bytes. This must hold before findEntry walks the entries.
        if (12 + 16 * uint64_t{readU16(ttf_.data() + 4)} > ttf_.size()) {
            return fail("table directory runs past the end of the file");
        }
        // Presence is settled for all required tables first, because checkEntry uses the result of
        // findEntry without a null test.
        for (const char* tag : kRequiredTables) {
            if (!findEntry(tag)) {
                return fail(std::string("table \"") + tag + "\" is missing");
            }
        }
        for (const char* tag : kRequiredTables) {
            if (!checkEntry(tag)) {
                return false;
            }
        }
        for (const char* tag : kOptionalTables) {
            if (findEntry(tag) && !checkEntry(tag)) {
                return false;
            }
        }
        // checkHeader must come first: it sets glyphCount_ and longOffsets_, which checkMetrics
        // and checkGlyphs use to work out table sizes.
        return checkHeader() && checkMetrics() && checkCharacterMap() && checkGlyphs() &&
               checkKern() && checkPositioning();
    }

  private:
    // Returns false so that a check can record its reason and fail in one statement; why_ may be
    // null.
    bool fail(const std::string& text) {
        if (why_) {
            *why_ = text;
        }
        return false;
    }

    // The first directory entry with the tag, as the rasterizer takes it, or null.
    const uint8_t* findEntry(const char* tag) const {
        const uint32_t count = readU16(ttf_.data() + 4);
        for (uint32_t i = 0; i < count; ++i) {
            // An entry holds the tag at byte 0, the checksum at 4, the table's offset at 8 and its
            // length at 12.
            const uint8_t* entry = ttf_.data() + 12 + 16 * i;
            if (std::memcmp(entry, tag, 4) == 0) {
                return entry;
            }
        }
        return nullptr;
    }

    // An absent table gives a span with null data, which checkKern and checkPositioning take as
    // nothing to check. The offset and length are used as stored, so checkEntry must have passed
    // for the tag.
    Span table(const char* tag) const {
        const uint8_t* entry = findEntry(tag);
        if (!entry) {
            return {};
        }
        return {ttf_.data() + readU32(entry + 8), readU32(entry + 12)};
    }

    bool checkEntry(const char* tag) {
        const uint8_t* entry = findEntry(tag);
        // Held in 64 bits so that the sum below cannot wrap: offset 0xFFFFFFF0 plus length 0x20
        // gives 0x100000010, not 0x10.
        const uint64_t offset = readU32(entry + 8);
        const uint64_t length = readU32(entry + 12);
        // An offset of zero reads to the rasterizer as a missing table.
        if (offset == 0 || offset + length > ttf_.size()) {
            return fail(std::string("table \"") + tag + "\" runs past the end of the file");
        }
        // Reads the whole table, so it has to follow the bounds test.
        if (tableChecksum(ttf_.data() + offset, length, std::strcmp(tag, "head") == 0) !=
            readU32(entry + 4)) {
            return fail(std::string("table \"") + tag + "\" is damaged (checksum mismatch)");
        }
        return true;
    }

    bool checkHeader() {
        const Span head = table("head");
        const Span maxp = table("maxp");
        if (!head.has(0, 54) || head.u16(50) > 1) {
            return fail("the font header is unusable");
        }
        // 1 means 4-byte glyph locations, 0 means 2-byte ones; other values were refused above.
        longOffsets_ = head.u16(50) == 1;
        if (!maxp.has(0, 6) || maxp.u16(4) == 0) {
            return fail("the glyph count is unusable");
        }
        glyphCount_ = maxp.u16(4);
        return true;
    }

    bool checkMetrics() {
        const Span hhea = table("hhea");
        // Requires at least one long metric and an ascender above the descender, so that the
        // font's height is positive.
        if (!hhea.has(0, 36) || hhea.u16(34) == 0 || hhea.s16(4) <= hhea.s16(6)) {
            return fail("the horizontal header is unusable");
        }
        const uint64_t longMetrics = hhea.u16(34);
        // Glyphs beyond the long metrics store only a 2-byte side bearing. With 100 glyphs and 40
        // long metrics the table needs 4 * 40 + 2 * 60 = 280 bytes. The comparison keeps the
        // unsigned subtraction from wrapping.
        const uint64_t shortMetrics = glyphCount_ > longMetrics ? glyphCount_ - longMetrics : 0;
        if (!table("hmtx").has(0, 4 * longMetrics + 2 * shortMetrics)) {
            return fail("the horizontal metrics are too short");
        }
        return true;
    }

    // The subtable the rasterizer uses: the last Unicode or Microsoft Unicode record.
    bool checkCharacterMap() {
        const Span cmap = table("cmap");
        // The first test covers the record count that the second one reads; each record takes 8
        // bytes.
        if (!cmap.has(0, 4) || !cmap.has(4, 8 * uint64_t{cmap.u16(2)})) {
            return fail("the character map directory is unusable");
        }
        std::optional<uint64_t> chosen;
        for (uint32_t i = 0; i < cmap.u16(2); ++i) {
            const uint64_t record = 4 + 8 * uint64_t{i};
            const uint32_t platform = cmap.u16(record);
            const uint32_t encoding = cmap.u16(record + 2);
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
                // No break, so that a later match replaces an earlier one. The offset counts from
                // the start of the cmap table.
                chosen = cmap.u32(record + 4);
            }
        }
        // Two bytes are enough here: they hold the format number, on which checkMapping picks its
        // own size test.
        if (!chosen || !cmap.has(*chosen, 2)) {
            return fail("no usable Unicode character map");
        }
        if (!checkMapping(cmap.from(*chosen))) {
            return fail("the Unicode character map is unusable");
        }
        return true;
    }

    bool checkMapping(const Span map) {
        switch (map.u16(0)) {
            case 0:
                return map.has(0, 4) && map.has(0, map.u16(2));
            case 6:
                // A 10-byte header, then one 2-byte glyph number per character.
                return map.has(0, 10) && map.has(10, 2 * uint64_t{map.u16(8)});
            case 4:
                return checkSegmentMap(map);
            case 12:
            case 13:
                // Groups of 12 bytes follow a 16-byte header. The count is a full 32-bit value, so
                // it is widened before multiplying: 12 * 0x20000000 does not fit in 32 bits.
                return map.has(0, 16) && map.has(16, 12 * uint64_t{map.u32(12)});
            default:
                return false;  // the rasterizer asserts on any other format
        }
    }

    // The binary search over segments follows searchRange, entrySelector and rangeShift as
    // stored, so they must be the values the segment count gives.
    static bool checkSegmentMap(const Span map) {
        if (!map.has(0, 14)) {
            return false;
        }
        // The field stores twice the segment count.
        const uint64_t segments = map.u16(6) >> 1;
        // A 14-byte header, four arrays of one 16-bit value per segment and 2 bytes of padding: 3
        // segments need 40 bytes.
        if (segments == 0 || !map.has(0, 16 + 8 * segments)) {
            return false;
        }
        // Finds the largest power of two not above the segment count, and its exponent. For 39
        // segments range is 32 and selector 5, so the stored fields must be 64, 5 and 14.
        uint64_t range = 1;
        uint32_t selector = 0;
        while (range * 2 <= segments) {
            range *= 2;
            ++selector;
        }
        if ((map.u16(8) >> 1) != range || map.u16(10) != selector ||
            (map.u16(12) >> 1) != segments - range) {
            return false;
        }
        for (uint64_t item = 0; item < segments; ++item) {
            const uint64_t last = map.u16(14 + 2 * item);
            const uint64_t first = map.u16(16 + 2 * segments + 2 * item);
            // A range offset counts from its own position, not from the start of the map. With 2
            // segments, item 1 has its offset at byte 30; an offset of 4 for codes 65 to 90 needs
            // 52 bytes from byte 34.
            const uint64_t rangeOffsetAt = 16 + 6 * segments + 2 * item;
            const uint64_t rangeOffset = map.u16(rangeOffsetAt);
            // Zero means that glyph numbers come from the segment's delta, with no array to read.
            // An empty segment is skipped too, which keeps last - first from wrapping.
            if (rangeOffset != 0 && first <= last &&
                !map.has(rangeOffsetAt + rangeOffset, 2 * (last - first + 1))) {
                return false;
            }
        }
        return true;
    }

    bool checkGlyphs() {
        const Span loca = table("loca");
        // One location more than there are glyphs, since a glyph ends where the next begins: 10
        // glyphs need 11 entries, 22 or 44 bytes.
        if (!loca.has(0, (uint64_t{glyphCount_} + 1) * (longOffsets_ ? 4 : 2))) {
            return fail("the glyph locations are too short");
        }
        // Tests whether there is a result, not its value, so glyph 0 is reported as well.
        if (const auto glyph = firstUnsafeGlyph(loca, table("glyf"), longOffsets_, glyphCount_)) {
            return fail("glyph " + std::to_string(*glyph) + " is unusable");
        }
        return true;
    }

    // The kerning table is read only when the font has no positioning table.
    bool checkKern() {
        const Span kern = table("kern");
        // An absent table passes; fail() runs only when the table is there and refused.
        return !kern.data || kerningUsable(kern) || fail("the kerning table is unusable");
    }

    bool checkPositioning() {
        const Span gpos = table("GPOS");
        return !gpos.data || positioningUsable(gpos) || fail("the positioning table is unusable");
    }

    const std::vector<uint8_t>& ttf_;
    std::string* why_;
    bool longOffsets_ = false;
    uint32_t glyphCount_ = 0;
};

}  // namespace

bool checkTrueType(const std::vector<uint8_t>& ttf, std::string* why) {
    return Checker(ttf, why).run();
}

}  // namespace engine
