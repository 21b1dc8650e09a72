// The sfnt table directory walk and table checksums behind checkTrueType.
#include "engine/core/truetype_check.h"

#include <cstring>

namespace engine {

namespace {

// Tables the rasterizer reads and must have; GPOS and kern are read when present.
const char* const kRequiredTables[] = {"cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp"};
const char* const kOptionalTables[] = {"GPOS", "kern"};

// The head table's checksum is taken with its checksum-adjustment field (bytes 8-11) as zero.
constexpr uint64_t kHeadAdjustmentOffset = 8;

uint32_t readU16(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 8 | p[1];
}
uint32_t readU32(const uint8_t* p) {
    return readU16(p) << 16 | readU16(p + 2);
}

bool fail(std::string* why, const std::string& text) {
    if (why) {
        *why = text;
    }
    return false;
}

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

// The directory entry of a table, or null; the directory must already be known to be in bounds.
const uint8_t* findEntry(const std::vector<uint8_t>& ttf, const char* tag) {
    const uint32_t count = readU16(ttf.data() + 4);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = ttf.data() + 12 + 16 * i;
        if (std::memcmp(entry, tag, 4) == 0) {
            return entry;
        }
    }
    return nullptr;
}

bool checkTable(const std::vector<uint8_t>& ttf, const uint8_t* entry, std::string* why) {
    const std::string tag(reinterpret_cast<const char*>(entry), 4);
    const uint64_t offset = readU32(entry + 8);
    const uint64_t length = readU32(entry + 12);
    if (offset + length > ttf.size()) {
        return fail(why, "table \"" + tag + "\" runs past the end of the file");
    }
    if (tableChecksum(ttf.data() + offset, length, tag == "head") != readU32(entry + 4)) {
        return fail(why, "table \"" + tag + "\" is damaged (checksum mismatch)");
    }
    return true;
}

}  // namespace

bool checkTrueType(const std::vector<uint8_t>& ttf, std::string* why) {
    if (ttf.size() < 12) {
        return fail(why, "too short for a font header");
    }
    const uint32_t version = readU32(ttf.data());
    if (version != 0x00010000u && version != 0x74727565u /* "true" */) {
        return fail(why, "not a TrueType font");
    }
    if (12 + 16 * uint64_t{readU16(ttf.data() + 4)} > ttf.size()) {
        return fail(why, "table directory runs past the end of the file");
    }
    for (const char* tag : kRequiredTables) {
        const uint8_t* entry = findEntry(ttf, tag);
        if (!entry) {
            return fail(why, std::string("table \"") + tag + "\" is missing");
        }
        if (!checkTable(ttf, entry, why)) {
            return false;
        }
    }
    for (const char* tag : kOptionalTables) {
        const uint8_t* entry = findEntry(ttf, tag);
        if (entry && !checkTable(ttf, entry, why)) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
