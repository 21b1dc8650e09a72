// Decoding pictures to RGBA and loading textures from the asset folders, good files and bad.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/asset_files.h"
#include "engine/core/image.h"
#include "engine/core/texture.h"
#include "tests/engine/core/scene_helpers.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_dir.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace {

using testing_support::TempDir;

// Works on raw file contents as well as words: the string's own length is used, so zero bytes are
// kept.
std::vector<uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

std::vector<uint8_t> gradientPng(const TempDir& dir, int w, int h) {
    const std::string path = dir.file("gradient.png");
    // ASSERT macros return without a value and so cannot be used in a function that returns one. A
    // failed write is recorded, and the caller goes on with whatever could be read.
    EXPECT_TRUE(testing_support::writeGradientPng(path, w, h));
    return bytesOf(testing_support::readFile(path));
}

// The error pointer is passed on unchanged, null included, which lets a test check that callers
// may leave it out.
std::optional<engine::Image> decode(const std::vector<uint8_t>& bytes, std::string* error) {
    return engine::Image::decode(bytes.data(), bytes.size(), error);
}

TEST(ImageDecode, GradientKeepsEveryTexelInPlace) {
    TempDir dir;
    // The sides differ, so swapped axes would be noticed, and both are below 256, so each
    // coordinate fits in one byte of colour.
    const int w = 37, h = 19;
    std::string error;
    const auto image = decode(gradientPng(dir, w, h), &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, w);
    EXPECT_EQ(image->height, h);
    ASSERT_EQ(image->rgba.size(), static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Rows follow each other without padding, four bytes to a texel: texel (5, 2) starts
            // at (2 * 37 + 5) * 4 = 316.
            const uint8_t* p = &image->rgba[(y * w + x) * 4];
            ASSERT_EQ(p[0], x) << "texel " << x << "," << y;
            ASSERT_EQ(p[1], y) << "texel " << x << "," << y;
            ASSERT_EQ(p[2], 7);
            ASSERT_EQ(p[3], 255);
        }
    }
}

// Matches the write callback of stb_image_write; context is the vector to fill. Appending keeps
// the result whole however many pieces the data arrives in.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

TEST(ImageDecode, FewerChannelsAreWidenedToOpaqueRgba) {
    struct ChannelCase {
        int channels;
        std::vector<uint8_t> texel;
        std::vector<uint8_t> rgba;
    };
    // One channel is grey, two are grey with alpha, three are colour. Grey is repeated over red,
    // green and blue, and alpha becomes 255 only where the source has none.
    const ChannelCase cases[] = {
        {1, {90}, {90, 90, 90, 255}},
        {2, {90, 40}, {90, 90, 90, 40}},
        {3, {1, 2, 3}, {1, 2, 3, 255}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> pixels;
        // Four equal texels fill a 2 x 2 picture, which is why comparing the first texel of the
        // result is enough below.
        for (int i = 0; i < 4; ++i) {
            pixels.insert(pixels.end(), c.texel.begin(), c.texel.end());
        }
        std::vector<uint8_t> png;
        ASSERT_TRUE(stbi_write_png_to_func(appendBytes, &png, 2, 2, c.channels, pixels.data(),
                                           2 * c.channels));
        std::string error;
        const auto image = decode(png, &error);
        ASSERT_TRUE(image) << c.channels << " channels: " << error;
        ASSERT_EQ(image->rgba.size(), 16u);
        EXPECT_EQ(std::vector<uint8_t>(image->rgba.begin(), image->rgba.begin() + 4), c.rgba)
            << c.channels << " channels";
    }
}

// Picture data that must be refused, and the reason it must be refused with: the whole message
// of the check that refuses it, or the start of it for the decoder's own reasons. The decoder
// refuses oversized pictures too, with a reason of its own, so only the exact text tells that the
// size check ran first.
struct Refusal {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
    // When false, only the beginning of the message is compared, because the rest is the decoder's
    // own wording.
    bool whole;
};

void expectRefused(const std::vector<Refusal>& cases) {
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(decode(c.bytes, &error)) << c.name;
        // For a prefix case the message is cut to the length of the expected text, so a message
        // that is too short still fails the comparison.
        EXPECT_EQ(c.whole ? error : error.substr(0, std::strlen(c.reason)), c.reason) << c.name;
    }
}

// What the decoder itself refuses starts so.
constexpr const char* kDecoderRefused = "cannot decode picture: ";

TEST(ImageDecode, BadDataFailsWithAReason) {
    TempDir dir;
    const std::vector<uint8_t> good = gradientPng(dir, 20, 20);
    std::vector<uint8_t> flipped = good;
    // Every other byte and the length stay as they were, so the signature check alone can explain
    // the refusal.
    flipped[1] ^= 0xff;  // breaks the PNG signature
    // The halved file keeps its signature and header and so gets as far as the decoder, while the
    // file of 8 bytes ends before any header and has a fixed message.
    expectRefused({
        {"empty", {}, "no picture data", true},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2),
         kDecoderRefused, false},
        {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8),
         "cannot decode picture: no header", true},
        {"bad signature", flipped, "not a PNG picture", true},
        {"text", bytesOf("this is not a picture at all, only words"), "not a PNG picture", true},
    });
    std::string error;
    // A null pointer with a length above zero must be caught before any byte is read.
    EXPECT_FALSE(engine::Image::decode(nullptr, 100, &error));
    EXPECT_EQ(error, "no picture data");
    EXPECT_FALSE(decode(bytesOf("junk"), nullptr)) << "a null error pointer is allowed";
}

// A PNG file from its chunks; the decoder does not check the chunk checksums, so they are zero.
struct Chunk {
    const char* type;
    std::vector<uint8_t> data;
    // Kept apart from the data so that a test can write a length that does not match what follows.
    uint32_t length;  // as written in the file, normally data.size()
};

void appendU32(std::vector<uint8_t>& out, uint32_t v) {
    // The counter is signed because it ends the loop at -8; an unsigned one would wrap and never
    // fall below zero.
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(v >> shift));
    }
}

std::vector<uint8_t> pngOf(const std::vector<Chunk>& chunks) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (const Chunk& c : chunks) {
        appendU32(out, c.length);
        // Exactly four characters are taken, so the type must be at least that long, and its
        // terminator is not written.
        out.insert(out.end(), c.type, c.type + 4);
        out.insert(out.end(), c.data.begin(), c.data.end());
        appendU32(out, 0);
    }
    return out;
}

Chunk header(uint32_t width, uint32_t height) {
    std::vector<uint8_t> data;
    appendU32(data, width);
    appendU32(data, height);
    // Two sides of 4 bytes each and these 5 bytes make the 13 that the length states.
    data.insert(data.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlacing
    return {"IHDR", data, 13};
}

TEST(ImageDecode, HostileFilesFailWithAReason) {
    // The zlib stream of one transparent RGBA texel (filter byte and four zeros).
    const std::vector<uint8_t> oneTexel = {0x78, 0x9c, 0x63, 0x60, 0x00, 0x02,
                                           0x00, 0x00, 0x05, 0x00, 0x01};
    const Chunk end{"IEND", {}, 0};
    // 18-byte header of an uncompressed 32-bit TGA of 16384 x 17408 texels, then three bytes.
    const std::vector<uint8_t> hugeTga = {0, 0, 2,    0, 0,    0,  0, 0, 0, 0, 0,
                                          0, 0, 0x40, 0, 0x44, 32, 8, 1, 2, 3};
    std::vector<uint8_t> emptyDataAtTheEnd = pngOf({header(1, 1), {"IDAT", {}, 0}});
    // Dropping the last 4 bytes removes the checksum, so the file stops right after the chunk's
    // type and nothing may be read beyond it.
    emptyDataAtTheEnd.resize(emptyDataAtTheEnd.size() - 4);
    const char* const kEmptyData = "cannot decode picture: the first image data chunk is empty";
    // The oversized pictures carry the data of a single texel, so they must be refused from the
    // header alone. The TGA claims 16384 x 17408 texels of 4 bytes, over 1.1 GB once decoded, and
    // must fall at the signature before any such buffer is asked for.
    expectRefused({
        {"data chunk longer than the file", pngOf({header(1, 1), {"IDAT", oneTexel, 0xfffffff0u}}),
         kDecoderRefused, false},
        {"empty first data chunk",
         pngOf({header(1, 1), {"IDAT", {}, 0}, {"IDAT", oneTexel, 11}, end}), kEmptyData, true},
        {"empty first data chunk at the end, its checksum cut off", emptyDataAtTheEnd, kEmptyData,
         true},
        {"wider than the limit", pngOf({header(4097, 1), {"IDAT", oneTexel, 11}, end}),
         "picture too large (4097 x 1, at most 4096 on a side)", true},
        {"taller than the limit", pngOf({header(1, 4097), {"IDAT", oneTexel, 11}, end}),
         "picture too large (1 x 4097, at most 4096 on a side)", true},
        {"far taller than the limit", pngOf({header(1, 100000), {"IDAT", oneTexel, 11}, end}),
         "picture too large (1 x 100000, at most 4096 on a side)", true},
        {"a TGA picture", hugeTga, "not a PNG picture", true},
        {"a JPEG picture",
         {0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0},
         "not a PNG picture",
         true},
    });
    std::string error;
    // The same builder with an honest header and length must give a picture. This shows that the
    // refusals above come from the altered parts and not from how the files are put together.
    const auto fine = decode(pngOf({header(1, 1), {"IDAT", oneTexel, 11}, end}), &error);
    ASSERT_TRUE(fine) << error;
    EXPECT_EQ(fine->rgba, std::vector<uint8_t>(4, 0));
}

TEST(ImageDecode, TheLargestAllowedSideStillDecodes) {
    // Tests both sides of the limit, so a check that is off by one in either direction fails. One
    // row of grey keeps the pictures small.
    for (const int side : {engine::Image::kMaxSide, engine::Image::kMaxSide + 1}) {
        std::vector<uint8_t> png;
        const std::vector<uint8_t> row(static_cast<size_t>(side), 200);
        ASSERT_TRUE(stbi_write_png_to_func(appendBytes, &png, side, 1, 1, row.data(), side));
        std::string error;
        const auto image = decode(png, &error);
        EXPECT_EQ(image.has_value(), side <= engine::Image::kMaxSide) << side << ": " << error;
    }
}

TEST(TextureLoad, LoadsThroughTheAssetFoldersAndReportsFailures) {
    TempDir dir;
    ASSERT_TRUE(testing_support::writeGradientPng(dir.file("images/grad.png"), 12, 5));
    // The text is the full PNG signature and two stray bytes: it passes the signature check and
    // fails later. The escape \x89 ends before the P, which is not a hexadecimal digit.
    ASSERT_TRUE(testing_support::writeFile(dir.file("images/broken.png"), "\x89PNG\r\n\x1a\nxx"));
    engine::AssetFiles assets;
    assets.addRoot(dir.path());
    assets.setSearchPaths({"images"});

    const auto texture = engine::Texture::load(assets, "grad.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 12);
    EXPECT_EQ(texture->height(), 5);
    // The last texel is read: (4 * 12 + 11) * 4 = 236 is its red byte and 237 its green, which
    // hold its x and y.
    EXPECT_EQ(texture->image().rgba[(4 * 12 + 11) * 4], 11) << "texel (11, 4) red";
    EXPECT_EQ(texture->image().rgba[(4 * 12 + 11) * 4 + 1], 4) << "texel (11, 4) green";
    const auto again = engine::Texture::load(assets, "grad.png");
    // Pointers are compared, not contents. The first handle is still held here, so the test says
    // nothing about textures that nobody holds any more.
    EXPECT_EQ(again, texture) << "a second load hands out the same texture";

    // One name is not found at all and the other is found but cannot be decoded; both must end in
    // null and a single line that names the file.
    for (const std::string name : {"missing.png", "broken.png"}) {
        scene_tests::LogCapture log;
        EXPECT_EQ(engine::Texture::load(assets, name), nullptr) << name;
        ASSERT_EQ(log.lines().size(), 1u) << name;
        EXPECT_NE(log.lines()[0].find(name), std::string::npos) << log.lines()[0];
    }
}

}  // namespace
