// PNG output of screenshots through stb_image_write, compiled privately here (static functions) so
// that it cannot clash with another copy in the same program.
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/headless_gl/offscreen_gl.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace engine {

bool writePng(const Image& image, const std::string& path) {
    const size_t pixels = static_cast<size_t>(image.width) * image.height;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() < pixels * 4) {
        logPrintf(LogPriority::Error, "screenshot", "no picture to write to %s", path.c_str());
        return false;
    }
    std::vector<uint8_t> rgb(pixels * 3);
    for (size_t i = 0; i < pixels; ++i) {
        rgb[i * 3] = image.rgba[i * 4];
        rgb[i * 3 + 1] = image.rgba[i * 4 + 1];
        rgb[i * 3 + 2] = image.rgba[i * 4 + 2];
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 3, rgb.data(), image.width * 3)) {
        logPrintf(LogPriority::Error, "screenshot", "cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
