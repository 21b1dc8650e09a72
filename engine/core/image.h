// Decoded pictures: 8-bit RGBA pixels, rows top to bottom, decoded from PNG (or any format the
// decoder knows) held in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    // Decodes an encoded picture; on failure returns nothing and says why in *error.
    static std::optional<Image> decode(const uint8_t* data, size_t size, std::string* error);
};

}  // namespace engine
