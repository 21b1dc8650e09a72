// PNG output of screenshots through stb_image_write, compiled privately here (static functions) so
// that it cannot clash with another copy in the same program. stb's own file output ignores the
// results of its writes, so the picture is encoded in memory and written here, every step checked:
// a full disk must not leave a truncated PNG behind a reported success.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/headless_gl/offscreen_gl.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace engine {

namespace {

void appendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    const auto* begin = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

// Writes bytes to path; on failure returns the reason. A partial file is removed, but only a
// regular one: a device such as /dev/full named as the target stays.
std::string writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return std::strerror(errno);
    }
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (written && closed) {
        return "";
    }
    const std::string reason = std::strerror(written ? errno : writeError);
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        std::remove(path.c_str());
    }
    return reason;
}

}  // namespace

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
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(appendBytes, &png, image.width, image.height, 3, rgb.data(),
                                image.width * 3)) {
        logPrintf(LogPriority::Error, "screenshot", "cannot encode the picture for %s",
                  path.c_str());
        return false;
    }
    const std::string failure = writeWholeFile(path, png);
    if (!failure.empty()) {
        logPrintf(LogPriority::Error, "screenshot", "cannot write %s: %s", path.c_str(),
                  failure.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
