// The structural walk behind checkTrueType. Each check mirrors what the rasterizer reads (the same
// table entries, the same character map subtable, the same fields) and requires it to lie inside
// its table, so that the rasterizer's unchecked reads stay inside the file.
#include "engine/core/truetype_check.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace engine {

namespace {

const char* const kRequiredTables[] = {"cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp"};
const char* const kOptionalTables[] = {"GPOS", "kern"};

// The head table's checksum is taken with its checksum-adjustment field (bytes 8-11) as zero.
constexpr uint64_t kHeadAdjustmentOffset = 8;

// Composite coordinates are stored as 16-bit values; with a margin for float rounding.
constexpr double kMaxCoordinate = 32000.0;

uint32_t readU16(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 8 | p[1];
}
uint32_t readU32(const uint8_t* p) {
    return readU16(p) << 16 | readU16(p + 2);
}

// A table's bytes; reads are checked with has() first.
struct Span {
    const uint8_t* data = nullptr;
    uint64_t size = 0;

    bool has(uint64_t at, uint64_t count) const { return at <= size && count <= size - at; }
    uint32_t u16(uint64_t at) const { return readU16(data + at); }
    int32_t s16(uint64_t at) const { return static_cast<int16_t>(readU16(data + at)); }
    uint32_t u32(uint64_t at) const { return readU32(data + at); }
    // The bytes from at on; empty when at lies past the end.
    Span from(uint64_t at) const { return at <= size ? Span{data + at, size - at} : Span{}; }
};

// The sum of the table's big-endian 32-bit words, the last one padded with zeros.
uint32_t tableChecksum(const uint8_t* table, uint64_t length, bool isHead) {
    uint32_t sum = 0;
    for (uint64_t at = 0; at < length; at += 4) {
        uint32_t word = 0;
        for (uint64_t k = 0; k < 4; ++k) {
            word = word << 8 | (at + k < length ? table[at + k] : 0);
        }
        if (!(isHead && at == kHeadAdjustmentOffset)) {
            sum += word;
        }
    }
    return sum;
}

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
        if (12 + 16 * uint64_t{readU16(ttf_.data() + 4)} > ttf_.size()) {
            return fail("table directory runs past the end of the file");
        }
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
        return checkHeader() && checkMetrics() && checkCharacterMap() && checkGlyphs() &&
               checkKern() && checkPositioning();
    }

  private:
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
            const uint8_t* entry = ttf_.data() + 12 + 16 * i;
            if (std::memcmp(entry, tag, 4) == 0) {
                return entry;
            }
        }
        return nullptr;
    }

    Span table(const char* tag) const {
        const uint8_t* entry = findEntry(tag);
        if (!entry) {
            return {};
        }
        return {ttf_.data() + readU32(entry + 8), readU32(entry + 12)};
    }

    bool checkEntry(const char* tag) {
        const uint8_t* entry = findEntry(tag);
        const uint64_t offset = readU32(entry + 8);
        const uint64_t length = readU32(entry + 12);
        // An offset of zero reads to the rasterizer as a missing table.
        if (offset == 0 || offset + length > ttf_.size()) {
            return fail(std::string("table \"") + tag + "\" runs past the end of the file");
        }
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
        longOffsets_ = head.u16(50) == 1;
        if (!maxp.has(0, 6) || maxp.u16(4) == 0) {
            return fail("the glyph count is unusable");
        }
        glyphCount_ = maxp.u16(4);
        return true;
    }

    bool checkMetrics() {
        const Span hhea = table("hhea");
        if (!hhea.has(0, 36) || hhea.u16(34) == 0 || hhea.s16(4) <= hhea.s16(6)) {
            return fail("the horizontal header is unusable");
        }
        const uint64_t longMetrics = hhea.u16(34);
        const uint64_t shortMetrics = glyphCount_ > longMetrics ? glyphCount_ - longMetrics : 0;
        if (!table("hmtx").has(0, 4 * longMetrics + 2 * shortMetrics)) {
            return fail("the horizontal metrics are too short");
        }
        return true;
    }

    // The subtable the rasterizer uses: the last Unicode or Microsoft Unicode record.
    bool checkCharacterMap() {
        const Span cmap = table("cmap");
        if (!cmap.has(0, 4) || !cmap.has(4, 8 * uint64_t{cmap.u16(2)})) {
            return fail("the character map directory is unusable");
        }
        std::optional<uint64_t> chosen;
        for (uint32_t i = 0; i < cmap.u16(2); ++i) {
            const uint64_t record = 4 + 8 * uint64_t{i};
            const uint32_t platform = cmap.u16(record);
            const uint32_t encoding = cmap.u16(record + 2);
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
                chosen = cmap.u32(record + 4);
            }
        }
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
                return map.has(0, 10) && map.has(10, 2 * uint64_t{map.u16(8)});
            case 4:
                return checkSegmentMap(map);
            case 12:
            case 13:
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
        const uint64_t segments = map.u16(6) >> 1;
        if (segments == 0 || !map.has(0, 16 + 8 * segments)) {
            return false;
        }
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
            const uint64_t rangeOffsetAt = 16 + 6 * segments + 2 * item;
            const uint64_t rangeOffset = map.u16(rangeOffsetAt);
            if (rangeOffset != 0 && first <= last &&
                !map.has(rangeOffsetAt + rangeOffset, 2 * (last - first + 1))) {
                return false;
            }
        }
        return true;
    }

    struct Outline {
        uint64_t vertices = 0;  // what the rasterizer allocates, components included
        double extent = 0;      // the largest coordinate, in absolute value
        int height = 0;         // levels of components below, each a recursion of the rasterizer
    };

    bool checkGlyphs() {
        const Span loca = table("loca");
        if (!loca.has(0, (uint64_t{glyphCount_} + 1) * (longOffsets_ ? 4 : 2))) {
            return fail("the glyph locations are too short");
        }
        outlines_.assign(glyphCount_, std::nullopt);
        inProgress_.assign(glyphCount_, false);
        for (uint32_t glyph = 0; glyph < glyphCount_; ++glyph) {
            if (!outline(glyph, 0)) {
                return fail("glyph " + std::to_string(glyph) + " is unusable");
            }
        }
        return true;
    }

    // The glyph's data inside glyf (empty for an empty glyph), or nothing when out of bounds.
    std::optional<Span> glyphData(uint32_t glyph) const {
        const Span loca = table("loca");
        const Span glyf = table("glyf");
        const uint64_t start = longOffsets_ ? loca.u32(4 * uint64_t{glyph})
                                            : 2 * uint64_t{loca.u16(2 * uint64_t{glyph})};
        const uint64_t end = longOffsets_ ? loca.u32(4 * uint64_t{glyph} + 4)
                                          : 2 * uint64_t{loca.u16(2 * uint64_t{glyph} + 2)};
        if (start == end) {
            return Span{};
        }
        if (start > end || end > glyf.size || end - start < 10) {
            return std::nullopt;
        }
        return Span{glyf.data + start, end - start};
    }

    std::optional<Outline> outline(uint32_t glyph, int depth) {
        if (outlines_[glyph]) {
            return outlines_[glyph];
        }
        if (inProgress_[glyph] || depth > kMaxComponentDepth) {
            return std::nullopt;  // a cycle, or nesting deeper than any real font
        }
        const std::optional<Span> data = glyphData(glyph);
        if (!data) {
            return std::nullopt;
        }
        std::optional<Outline> result;
        if (data->size == 0 || data->s16(0) == 0) {
            result = Outline{};
        } else if (data->s16(0) > 0) {
            result = simpleOutline(*data);
        } else {
            inProgress_[glyph] = true;
            result = compositeOutline(*data, depth);
            inProgress_[glyph] = false;
        }
        if (result && (result->vertices > static_cast<uint64_t>(kMaxGlyphVertices) ||
                       result->height > kMaxComponentDepth)) {
            result.reset();
        }
        outlines_[glyph] = result;
        return result;
    }

    // Walks flags and coordinates exactly as the rasterizer does.
    static std::optional<Outline> simpleOutline(const Span data) {
        const uint64_t contours = static_cast<uint64_t>(data.s16(0));
        if (!data.has(10, 2 * contours + 2)) {
            return std::nullopt;
        }
        const uint64_t points = 1 + uint64_t{data.u16(10 + 2 * contours - 2)};
        uint64_t at = 10 + 2 * contours + 2 + data.u16(10 + 2 * contours);
        std::vector<uint8_t> flags(points);
        uint8_t flag = 0;
        uint32_t repeat = 0;
        for (uint64_t i = 0; i < points; ++i) {
            if (repeat == 0) {
                if (!data.has(at, 1)) {
                    return std::nullopt;
                }
                flag = data.data[at++];
                if (flag & 8) {
                    if (!data.has(at, 1)) {
                        return std::nullopt;
                    }
                    repeat = data.data[at++];
                }
            } else {
                --repeat;
            }
            flags[i] = flag;
        }
        Outline result;
        for (const uint8_t shortBit : {2, 4}) {
            const uint8_t sameBit = static_cast<uint8_t>(shortBit << 3);
            int32_t value = 0;
            for (uint64_t i = 0; i < points; ++i) {
                if (flags[i] & shortBit) {
                    if (!data.has(at, 1)) {
                        return std::nullopt;
                    }
                    const int32_t delta = data.data[at++];
                    value += (flags[i] & sameBit) ? delta : -delta;
                } else if (!(flags[i] & sameBit)) {
                    if (!data.has(at, 2)) {
                        return std::nullopt;
                    }
                    value += data.s16(at);
                    at += 2;
                }
                result.extent = std::max(
                    result.extent, std::fabs(static_cast<double>(static_cast<int16_t>(value))));
            }
        }
        // A contour that starts on its glyph's last point, off the curve, makes the rasterizer
        // look at the point after it.
        uint64_t nextStart = 0;
        uint64_t contour = 0;
        for (uint64_t i = 0; i < points; ++i) {
            if (i != nextStart) {
                continue;
            }
            if (!(flags[i] & 1)) {
                if (i + 1 >= points) {
                    return std::nullopt;
                }
                if (flags[i + 1] & 1) {
                    ++i;
                }
            }
            nextStart = 1 + uint64_t{data.u16(10 + 2 * contour)};
            ++contour;
        }
        result.vertices = points + 2 * contours;
        return result;
    }

    std::optional<Outline> compositeOutline(const Span data, int depth) {
        Outline result;
        uint64_t at = 10;
        for (bool more = true; more;) {
            if (!data.has(at, 4)) {
                return std::nullopt;
            }
            const uint32_t flags = data.u16(at);
            const uint32_t component = data.u16(at + 2);
            at += 4;
            if (!(flags & 2)) {
                return std::nullopt;  // anchor points: the rasterizer asserts on them
            }
            double offsetX = 0;
            double offsetY = 0;
            if (flags & 1) {
                if (!data.has(at, 4)) {
                    return std::nullopt;
                }
                offsetX = data.s16(at);
                offsetY = data.s16(at + 2);
                at += 4;
            } else {
                if (!data.has(at, 2)) {
                    return std::nullopt;
                }
                offsetX = static_cast<int8_t>(data.data[at]);
                offsetY = static_cast<int8_t>(data.data[at + 1]);
                at += 2;
            }
            double m[4] = {1, 0, 0, 1};
            const uint64_t terms = (flags & 8) ? 1 : (flags & 64) ? 2 : (flags & 128) ? 4 : 0;
            if (!data.has(at, 2 * terms)) {
                return std::nullopt;
            }
            if (terms == 1) {
                m[0] = m[3] = data.s16(at) / 16384.0;
            } else if (terms == 2) {
                m[0] = data.s16(at) / 16384.0;
                m[3] = data.s16(at + 2) / 16384.0;
            } else if (terms == 4) {
                for (uint64_t k = 0; k < 4; ++k) {
                    m[k] = data.s16(at + 2 * k) / 16384.0;
                }
            }
            at += 2 * terms;
            more = (flags & 32) != 0;
            if (component >= glyphCount_) {
                continue;  // the rasterizer draws nothing for it
            }
            const std::optional<Outline> part = outline(component, depth + 1);
            if (!part) {
                return std::nullopt;
            }
            const double scaleX = std::sqrt(m[0] * m[0] + m[1] * m[1]);
            const double scaleY = std::sqrt(m[2] * m[2] + m[3] * m[3]);
            const double x =
                scaleX * ((std::fabs(m[0]) + std::fabs(m[2])) * part->extent + std::fabs(offsetX));
            const double y =
                scaleY * ((std::fabs(m[1]) + std::fabs(m[3])) * part->extent + std::fabs(offsetY));
            if (x > kMaxCoordinate || y > kMaxCoordinate) {
                return std::nullopt;
            }
            result.extent = std::max({result.extent, x, y});
            result.height = std::max(result.height, part->height + 1);
            result.vertices += part->vertices;
            if (result.vertices > static_cast<uint64_t>(kMaxGlyphVertices)) {
                return std::nullopt;
            }
        }
        return result;
    }

    // The first kerning subtable, read when the font has no positioning table.
    bool checkKern() {
        const Span kern = table("kern");
        if (!kern.data) {
            return true;
        }
        if (!kern.has(0, 4)) {
            return fail("the kerning table is unusable");
        }
        if (kern.u16(2) == 0) {
            return true;
        }
        if (!kern.has(0, 12) || (kern.u16(8) == 1 && !kern.has(18, 6 * uint64_t{kern.u16(10)}))) {
            return fail("the kerning table is unusable");
        }
        return true;
    }

    // Pair adjustments of the positioning table: every lookup of type 2 and all it refers to.
    bool checkPositioning() {
        const Span gpos = table("GPOS");
        if (!gpos.data) {
            return true;
        }
        if (!gpos.has(0, 4)) {
            return fail("the positioning table is unusable");
        }
        if (gpos.u16(0) != 1 || gpos.u16(2) != 0) {
            return true;  // a version the rasterizer ignores
        }
        if (!gpos.has(0, 10) || !checkLookupList(gpos.from(gpos.u16(8)))) {
            return fail("the positioning table is unusable");
        }
        return true;
    }

    static bool checkLookupList(const Span list) {
        if (!list.has(0, 2) || !list.has(2, 2 * uint64_t{list.u16(0)})) {
            return false;
        }
        for (uint32_t i = 0; i < list.u16(0); ++i) {
            const uint64_t lookupAt = list.u16(2 + 2 * uint64_t{i});
            if (!list.has(lookupAt, 6)) {
                return false;
            }
            const Span lookup = list.from(lookupAt);
            if (lookup.u16(0) != 2) {
                continue;
            }
            if (!lookup.has(6, 2 * uint64_t{lookup.u16(4)})) {
                return false;
            }
            for (uint32_t k = 0; k < lookup.u16(4); ++k) {
                const uint64_t subtableAt = lookup.u16(6 + 2 * uint64_t{k});
                if (!lookup.has(subtableAt, 4) || !checkPairAdjustment(lookup.from(subtableAt))) {
                    return false;
                }
            }
        }
        return true;
    }

    // The largest coverage index the coverage table can give, or -1 for none; nothing when the
    // table is out of bounds.
    static std::optional<int64_t> largestCoverageIndex(const Span table, uint64_t at) {
        if (!table.has(at, 2)) {
            return std::nullopt;
        }
        const Span coverage = table.from(at);
        switch (coverage.u16(0)) {
            case 1:
                if (!coverage.has(0, 4) || !coverage.has(4, 2 * uint64_t{coverage.u16(2)})) {
                    return std::nullopt;
                }
                return int64_t{coverage.u16(2)} - 1;
            case 2: {
                if (!coverage.has(0, 4) || !coverage.has(4, 6 * uint64_t{coverage.u16(2)})) {
                    return std::nullopt;
                }
                int64_t largest = -1;
                for (uint64_t r = 0; r < coverage.u16(2); ++r) {
                    const int64_t first = coverage.u16(4 + 6 * r);
                    const int64_t last = coverage.u16(6 + 6 * r);
                    if (first <= last) {
                        largest = std::max(largest, coverage.u16(8 + 6 * r) + last - first);
                    }
                }
                return largest;
            }
            default:
                return -1;
        }
    }

    static bool checkClassDefinition(const Span table, uint64_t at) {
        if (!table.has(at, 2)) {
            return false;
        }
        const Span classes = table.from(at);
        switch (classes.u16(0)) {
            case 1:
                return classes.has(0, 6) && classes.has(6, 2 * uint64_t{classes.u16(4)});
            case 2:
                return classes.has(0, 4) && classes.has(4, 6 * uint64_t{classes.u16(2)});
            default:
                return true;
        }
    }

    static bool checkPairAdjustment(const Span table) {
        const std::optional<int64_t> largestIndex = largestCoverageIndex(table, table.u16(2));
        if (!largestIndex) {
            return false;
        }
        const uint32_t format = table.u16(0);
        if ((format != 1 && format != 2) || *largestIndex < 0) {
            return true;
        }
        if (!table.has(0, 8) || table.u16(4) != 4 || table.u16(6) != 0) {
            return table.has(0, 8);  // value formats the rasterizer skips
        }
        if (format == 1) {
            // Pair sets are looked up by coverage index before the count is compared.
            const uint64_t sets = static_cast<uint64_t>(*largestIndex) + 1;
            if (!table.has(10, 2 * sets)) {
                return false;
            }
            for (uint64_t s = 0; s < sets; ++s) {
                const uint64_t setAt = table.u16(10 + 2 * s);
                if (!table.has(setAt, 2) ||
                    (s < table.u16(8) && !table.has(setAt + 2, 4 * uint64_t{table.u16(setAt)}))) {
                    return false;
                }
            }
            return true;
        }
        if (!table.has(0, 16) || !checkClassDefinition(table, table.u16(8)) ||
            !checkClassDefinition(table, table.u16(10))) {
            return false;
        }
        return table.has(16, 2 * uint64_t{table.u16(12)} * table.u16(14));
    }

    const std::vector<uint8_t>& ttf_;
    std::string* why_;
    bool longOffsets_ = false;
    uint32_t glyphCount_ = 0;
    std::vector<std::optional<Outline>> outlines_;
    std::vector<bool> inProgress_;
};

}  // namespace

bool checkTrueType(const std::vector<uint8_t>& ttf, std::string* why) {
    return Checker(ttf, why).run();
}

}  // namespace engine
