// The walks behind kerningUsable and positioningUsable.
#include "engine/core/truetype_kerning_check.h"

#include <algorithm>
#include <optional>

namespace engine::truetype {

namespace {

// The largest coverage index the coverage table can give, or -1 for none; nothing when the
// table is out of bounds.
std::optional<int64_t> largestCoverageIndex(const Span table, uint64_t at) {
    if (!table.has(at, 2)) {
        return std::nullopt;
    }
    const Span coverage = table.from(at);
    switch (coverage.u16(0)) {
        case 1:
            if (!coverage.has(0, 4) || !coverage.has(4, 2 * uint64_t{coverage.u16(2)})) {
                return std::nullopt;
            }
            // Format 1 lists glyphs, each one's index being its place in the list, so three glyphs
            // give 2 and an empty list gives -1.
            return int64_t{coverage.u16(2)} - 1;
        case 2: {
            if (!coverage.has(0, 4) || !coverage.has(4, 6 * uint64_t{coverage.u16(2)})) {
                return std::nullopt;
            }
            // Each 6-byte range holds its first glyph, last glyph and the index of the first.
            // Glyphs 10 to 14 starting at index 3 reach 3 + 14 - 10 = 7. Reversed ranges hold no
            // glyph and are passed over.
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

// Checks only that the array or range list fits its table; a definition of another format needs no
// more than its format word.
bool checkClassDefinition(const Span table, uint64_t at) {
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

bool checkPairAdjustment(const Span table) {
    // Reads bytes 2 and 3 unchecked, so the caller must have made sure of four bytes, as
    // checkLookupList does.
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
        // Coverage may reach past the stated set count: with a largest index of 4 and a count of
        // 3, five offsets are required.
        if (!table.has(10, 2 * sets)) {
            return false;
        }
        for (uint64_t s = 0; s < sets; ++s) {
            const uint64_t setAt = table.u16(10 + 2 * s);
            // Each reachable set needs its 2-byte pair count, but only sets below the stated count
            // need their 4-byte records too.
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
    // One 2-byte value per class pair: 3 by 4 classes need 24 bytes after the header. The 64-bit
    // product cannot wrap with 16-bit counts.
    return table.has(16, 2 * uint64_t{table.u16(12)} * table.u16(14));
}

bool checkLookupList(const Span list) {
    if (!list.has(0, 2) || !list.has(2, 2 * uint64_t{list.u16(0)})) {
        return false;
    }
    for (uint32_t i = 0; i < list.u16(0); ++i) {
        const uint64_t lookupAt = list.u16(2 + 2 * uint64_t{i});
        if (!list.has(lookupAt, 6)) {
            return false;
        }
        // Lookup offsets count from the list, subtable offsets from their lookup, so the span is
        // rebased before they are used.
        const Span lookup = list.from(lookupAt);
        // Only type 2, pair adjustment, is walked further; other lookups need just their six
        // header bytes.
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

}  // namespace

// Pairs start at byte 18 and take six bytes each, so 100 pairs need 618 bytes.
bool kerningUsable(Span kern) {
    // Without subtables nothing more is read; pairs only for a horizontal format 0 subtable.
    return kern.has(0, 4) &&
           (kern.u16(2) == 0 ||
            (kern.has(0, 12) && (kern.u16(8) != 1 || kern.has(18, 6 * uint64_t{kern.u16(10)}))));
}

bool positioningUsable(Span gpos) {
    if (!gpos.has(0, 4)) {
        return false;
    }
    if (gpos.u16(0) != 1 || gpos.u16(2) != 0) {
        return true;  // a version the rasterizer ignores
    }
    // An offset past the end makes from() return an empty span, which checkLookupList rejects at
    // its first test.
    return gpos.has(0, 10) && checkLookupList(gpos.from(gpos.u16(8)));
}

}  // namespace engine::truetype
