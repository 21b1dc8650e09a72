// Decoding pictures to RGBA and loading textures from the asset folders, good files and bad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_files.h"
#include "engine/core/image.h"
#include "engine/core/texture.h"
#include "tests/engine/scene/scene_helpers.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_dir.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace {

using testing_support::TempDir;

// Turns small pictures made on the spot into RGBA and compares them with values known in advance.
// The gradient's texels encode their own coordinates, so a misplaced one shows by its value. PNG
// bytes come from a gradient file read back or straight from the stb writer, pass through one
// decode helper, and are damaged for the failure cases. The last test goes through asset folders
// to a texture instead, where failure is a null pointer and a log line.
std::vector<uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// The file name is fixed, so a second call with the same folder overwrites the first picture.
std::vector<uint8_t> gradientPng(const TempDir& dir, int w, int h) {
    const std::string path = dir.file("gradient.png");
    EXPECT_TRUE(testing_support::writeGradientPng(path, w, h));
    return bytesOf(testing_support::readFile(path));
}

std::optional<engine::Image> decode(const std::vector<uint8_t>& bytes, std::string* error) {
    return engine::Image::decode(bytes.data(), bytes.size(), error);
}

TEST(ImageDecode, GradientKeepsEveryTexelInPlace) {
    TempDir dir;
    // Unequal sides expose a swap of width and height, and both are small enough for a coordinate
    // to fit in a byte.
    const int w = 37, h = 19;
    std::string error;
    const auto image = decode(gradientPng(dir, w, h), &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, w);
    EXPECT_EQ(image->height, h);
    ASSERT_EQ(image->rgba.size(), static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Rows run one after another, four bytes a texel: texel (5, 2) starts at (2 * 37 + 5)
            // * 4 = 316 and must hold 5, 2, 7, 255.
            const uint8_t* p = &image->rgba[(y * w + x) * 4];
            ASSERT_EQ(p[0], x) << "texel " << x << "," << y;
            ASSERT_EQ(p[1], y) << "texel " << x << "," << y;
            ASSERT_EQ(p[2], 7);
            ASSERT_EQ(p[3], 255);
        }
    }
}

// The write callback for stb: context is the vector given to the writer. Appending keeps the
// output whole however many pieces it arrives in.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// One channel is grey, copied to red, green and blue; with two, the second is alpha and must
// survive, so {90, 40} becomes {90, 90, 90, 40}. Where the source has no alpha, 255 is filled in.
TEST(ImageDecode, FewerChannelsAreWidenedToOpaqueRgba) {
    struct ChannelCase {
        int channels;
        std::vector<uint8_t> texel;
        std::vector<uint8_t> rgba;
    };
    const ChannelCase cases[] = {
        {1, {90}, {90, 90, 90, 255}},
        {2, {90, 40}, {90, 90, 90, 40}},
        {3, {1, 2, 3}, {1, 2, 3, 255}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> pixels;
        // Four equal texels fill the 2 x 2 picture, so checking the first decoded one is enough
        // for the colour.
        for (int i = 0; i < 4; ++i) {
            pixels.insert(pixels.end(), c.texel.begin(), c.texel.end());
        }
        std::vector<uint8_t> png;
        // The last argument is the length of a row in bytes, two texels of the given channel count
        // without padding.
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

TEST(ImageDecode, BadDataFailsWithAReason) {
    TempDir dir;
    const std::vector<uint8_t> good = gradientPng(dir, 20, 20);
    std::vector<uint8_t> flipped = good;
    flipped[1] ^= 0xff;  // breaks the PNG signature
    struct BadCase {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const BadCase cases[] = {
        {"empty", {}},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"bad signature", flipped},
        {"text", bytesOf("this is not a picture at all, only words")},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so a reason left by an earlier case cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(decode(c.bytes, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    std::string error;
    // A null buffer with a nonzero length must be refused before a byte is read.
    EXPECT_FALSE(engine::Image::decode(nullptr, 100, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(decode(bytesOf("junk"), nullptr)) << "a null error pointer is allowed";
}

TEST(TextureLoad, LoadsThroughTheAssetFoldersAndReportsFailures) {
    TempDir dir;
    ASSERT_TRUE(testing_support::writeGradientPng(dir.file("images/grad.png"), 12, 5));
    // The full eight-byte PNG signature followed by junk, so the signature alone does not give the
    // file away. The text holds no zero byte that could cut it short.
    ASSERT_TRUE(testing_support::writeFile(dir.file("images/broken.png"), "\x89PNG\r\n\x1a\nxx"));
    engine::AssetFiles assets;
    assets.addRoot(dir.path());
    // Lets the bare name "grad.png" resolve to images/grad.png under the root.
    assets.setSearchPaths({"images"});

    const auto texture = engine::Texture::load(assets, "grad.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 12);
    EXPECT_EQ(texture->height(), 5);
    // The last texel of the 12 x 5 picture: (4 * 12 + 11) * 4 = 236 of 240 bytes. Red holds its x,
    // 11, and green its y, 4.
    EXPECT_EQ(texture->image().rgba[(4 * 12 + 11) * 4], 11) << "texel (11, 4) red";
    EXPECT_EQ(texture->image().rgba[(4 * 12 + 11) * 4 + 1], 4) << "texel (11, 4) green";
    const auto again = engine::Texture::load(assets, "grad.png");
    ASSERT_NE(again, nullptr);
    // Loading the same file twice gives two textures with their own ids, so an id stands for one
    // load and not for a file name.
    EXPECT_NE(again->id(), texture->id());

    for (const std::string name : {"missing.png", "broken.png"}) {
        scene_tests::LogCapture log;
        EXPECT_EQ(engine::Texture::load(assets, name), nullptr) << name;
        // Fatal, because the next line reads the first log entry.
        ASSERT_EQ(log.lines().size(), 1u) << name;
        EXPECT_NE(log.lines()[0].find(name), std::string::npos) << log.lines()[0];
    }
}

}  // namespace
