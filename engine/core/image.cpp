// Picture decoding through stb_image, built for PNG alone. Before the decoder runs, the chunk
// layout is walked and the size in the header checked against the limits; every allocation the
// decoder makes is refused above a bound, so a compressed stream that inflates without end fails
// instead of taking all memory.
#include "engine/core/image.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The largest single buffer the decoder may ask for: the raw rows of a 16-bit RGBA picture at
// the largest size, with room for the filter bytes.
constexpr size_t kMaxDecoderAllocation = 2 * engine::Image::kMaxBytes + (size_t{1} << 20);

void* boundedMalloc(size_t size) {
    return size > kMaxDecoderAllocation ? nullptr : std::malloc(size);
}

void* boundedRealloc(void* p, size_t size) {
    return size > kMaxDecoderAllocation ? nullptr : std::realloc(p, size);
}

}  // namespace

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS engine::Image::kMaxSide
#define STBI_MALLOC(size) boundedMalloc(size)
#define STBI_REALLOC(p, size) boundedRealloc(p, size)
#define STBI_FREE(p) std::free(p)
#include <stb_image.h>

namespace engine {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t readU32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// Reads the header and walks the chunk list up to the first image data; returns why the file
// cannot be decoded safely, or nothing. The decoder copies an empty image data chunk that comes
// first from a null buffer, so such a file is refused here.
std::optional<std::string> layoutProblem(const uint8_t* data, size_t size) {
    constexpr size_t kHeaderEnd = sizeof kPngSignature + 8 + 13 + 4;
    if (size < sizeof kPngSignature ||
        std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0) {
        return "not a PNG picture";
    }
    if (size < kHeaderEnd || readU32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        return "cannot decode picture: no header";
    }
    const uint32_t width = readU32(data + 16);
    const uint32_t height = readU32(data + 20);
    if (width > uint32_t{Image::kMaxSide} || height > uint32_t{Image::kMaxSide}) {
        return "picture too large (" + std::to_string(width) + " x " + std::to_string(height) +
               ", at most " + std::to_string(Image::kMaxSide) + " on a side)";
    }
    // A chunk's length and type are read even when its checksum is cut off.
    size_t at = kHeaderEnd;
    while (size - at >= 8) {
        const uint32_t length = readU32(data + at);
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0) {
            if (length == 0) {
                return "cannot decode picture: the first image data chunk is empty";
            }
            break;
        }
        if (size - at - 8 < uint64_t{length} + 4) {
            break;
        }
        at += 12 + size_t{length};
    }
    return std::nullopt;  // anything else wrong the decoder reports itself
}

}  // namespace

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
    if (size > kMaxBytes) {
        return fail("picture data too large");
    }
    if (const auto problem = layoutProblem(data, size)) {
        return fail(*problem);
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4);
    if (!pixels) {
        // The decoder leaves no reason for some failures.
        const char* reason = stbi_failure_reason();
        return fail(std::string("cannot decode picture: ") + (reason ? reason : "damaged data"));
    }
    Image image;
    image.width = width;
    image.height = height;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    try {
        image.rgba.assign(pixels, pixels + bytes);
    } catch (const std::bad_alloc&) {
        stbi_image_free(pixels);
        return fail("out of memory for a " + std::to_string(width) + " x " +
                    std::to_string(height) + " picture");
    }
    stbi_image_free(pixels);
    return image;
}

}  // namespace engine
