// libFuzzer harness for fonts: any bytes as a TrueType file, at one of a few pixel sizes. The
// first byte picks the size and whether the table checksums are repaired first (a hostile file
// carries correct checksums, so most inputs get them, which lets mutations reach the structure
// checks). A font that loads must answer every metric, kerning and glyph query within bounds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/font.h"

namespace {

const float kSizes[] = {1, 6, 13, 21, 32, 48, 96, 300};

uint32_t readU32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

void writeU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) {
        b[at + k] = static_cast<uint8_t>(v >> (24 - 8 * k));
    }
}

// Sets every directory entry's checksum to its table's sum (head with its adjustment skipped).
void repairChecksums(std::vector<uint8_t>& ttf) {
    if (ttf.size() < 12) {
        return;
    }
    const size_t count = size_t{ttf[4]} << 8 | ttf[5];
    for (size_t i = 0; i < count && 12 + 16 * (i + 1) <= ttf.size(); ++i) {
        const size_t entry = 12 + 16 * i;
        const uint64_t offset = readU32(ttf, entry + 8);
        const uint64_t length = readU32(ttf, entry + 12);
        if (offset + length > ttf.size()) {
            continue;
        }
        const bool head = ttf[entry] == 'h' && ttf[entry + 1] == 'e' && ttf[entry + 2] == 'a' &&
                          ttf[entry + 3] == 'd';
        uint32_t sum = 0;
        for (uint64_t at = 0; at < length; at += 4) {
            uint32_t word = 0;
            for (uint64_t k = 0; k < 4; ++k) {
                word = word << 8 | (at + k < length ? ttf[offset + at + k] : 0);
            }
            if (!(head && at == 8)) {
                sum += word;
            }
        }
        writeU32(ttf, entry + 4, sum);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    std::vector<uint8_t> ttf(data + 1, data + size);
    if (!(data[0] & 1)) {
        repairChecksums(ttf);
    }
    // Characters of the seed fonts, and two taken from the end of the input.
    std::vector<uint32_t> codepoints = {' ', 'A', 'B', 'C', 'D', 'a', 'b', 0xE9, 0x10FFFF};
    if (size >= 4) {
        codepoints.push_back(uint32_t{data[size - 1]} | uint32_t{data[size - 2]} << 8);
        codepoints.push_back(uint32_t{data[size - 3]} << 12 | 0x10000u);
    }
    const auto font = engine::Font::fromData(std::move(ttf), kSizes[(data[0] >> 1) % 8]);
    if (!font) {
        return 0;
    }
    if (!std::isfinite(font->ascent()) || !std::isfinite(font->descent()) ||
        !std::isfinite(font->lineHeight())) {
        std::abort();
    }
    for (uint32_t left : codepoints) {
        const engine::GlyphMetrics m = font->metrics(left);
        const engine::GlyphBitmap bitmap = font->rasterize(left);
        if (!std::isfinite(m.advance) || m.width < 0 || m.height < 0 ||
            bitmap.coverage.size() != static_cast<size_t>(bitmap.width) * bitmap.height) {
            std::abort();
        }
        for (uint32_t right : codepoints) {
            if (!std::isfinite(font->kerning(left, right))) {
                std::abort();
            }
        }
    }
    return 0;
}
