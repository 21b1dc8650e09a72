/*
 * Builds RGBA pixels in memory, writes them as PNG files and gives paths inside the built assets.
 * Both picture writers fill a buffer of w * h * 4 bytes and pass it to one helper, which makes the
 * parent folders and reports whether the PNG was written.
 */
#include "tests/support/pictures.h"

#include <filesystem>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace testing_support {

namespace {

bool writePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
    std::error_code ec;
    // The error is dropped here because a folder that could not be made shows up as a failed write
    // below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

}  // namespace

bool writeSolidPng(const std::string& path, int w, int h, uint32_t rgba) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // Shifts take red from the top byte whatever the machine's byte order: 0xff8040ff gives
        // 255, 128, 64, 255.
        pixels[i] = rgba >> 24;
        pixels[i + 1] = (rgba >> 16) & 0xff;
        pixels[i + 2] = (rgba >> 8) & 0xff;
        pixels[i + 3] = rgba & 0xff;
    }
    return writePng(path, w, h, pixels);
}

bool writeGradientPng(const std::string& path, int w, int h) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = 7;
            p[3] = 255;
        }
    }
    return writePng(path, w, h, pixels);
}

std::string builtAssetDir() {
    return TANDRELLE_ASSET_DIR;
}
std::string builtFontPath() {
    return builtAssetDir() + "/fonts/arial.ttf";
}

}  // namespace testing_support
