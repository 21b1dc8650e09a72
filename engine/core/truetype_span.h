// Bounded reads over one table of a TrueType file, shared by the font checks: a span knows its
// size, and every read is preceded by has().
#pragma once

#include <cstdint>

namespace engine::truetype {

inline uint32_t readU16(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 8 | p[1];
}
inline uint32_t readU32(const uint8_t* p) {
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

}  // namespace engine::truetype
