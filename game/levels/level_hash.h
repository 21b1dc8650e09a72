// FNV-1a over a level's bytes: two builds that made the same level give the same hash, so a trace
// line or a bench can show it in a few characters.
#pragma once

#include <cstdint>
#include <string>

namespace levels {

constexpr std::uint64_t kHashStart = 0xcbf29ce484222325ull;

// The hash of the bytes, going on from `from` (kHashStart for bytes of their own).
inline std::uint64_t textHash(const std::string& bytes, std::uint64_t from = kHashStart) {
    std::uint64_t hash = from;
    for (unsigned char byte : bytes) {
        hash = (hash ^ byte) * 0x100000001b3ull;
    }
    return hash;
}

}  // namespace levels
