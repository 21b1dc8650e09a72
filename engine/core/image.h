// Decoded pictures: 8-bit RGBA pixels, rows top to bottom, decoded from PNG data held in memory.
// The decoder reads PNG only and refuses pictures larger than the limits below before it
// allocates anything for them, so a damaged or hostile file costs a message, not the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Image {
    // Far above the largest picture the game ships (1024 x 768).
    static constexpr int kMaxSide = 4096;
    static constexpr size_t kMaxBytes = size_t{kMaxSide} * kMaxSide * 4;

    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    // Decodes a PNG picture; on failure returns nothing and says why in *error.
    static std::optional<Image> decode(const uint8_t* data, size_t size, std::string* error);
};

}  // namespace engine
