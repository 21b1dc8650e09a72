// Picture decoding through stb_image; every format it reads comes out as 8-bit RGBA.
#include "engine/core/image.h"

#include <climits>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#include <stb_image.h>

namespace engine {

std::optional<Image> Image::decode(const uint8_t* data, size_t size, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<Image> {
        if (error) {
            *error = why;
        }
        return std::nullopt;
    };
    if (!data || size == 0) {
        return fail("no picture data");
    }
    if (size > static_cast<size_t>(INT_MAX)) {
        return fail("picture data too large");
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4);
    if (!pixels) {
        return fail(std::string("cannot decode picture: ") + stbi_failure_reason());
    }
    Image image;
    image.width = width;
    image.height = height;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    image.rgba.assign(pixels, pixels + bytes);
    stbi_image_free(pixels);
    return image;
}

}  // namespace engine
