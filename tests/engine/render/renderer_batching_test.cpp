// Batching: quads from different pictures, fills and labels share a draw call while they land on
// one atlas page; a change of page starts a new call; a picture of half a page's side or more gets
// a page of its own; pictures of the cache reach their pages before they are drawn.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/asset_files.h"
#include "engine/core/sprite.h"
#include "engine/core/text_label.h"
#include "tests/engine/render/offscreen_scene.h"
#include "tests/support/log_capture.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Rgba;

class RendererBatching : public render_test::OffscreenScene {
  protected:
    void addSprite(std::shared_ptr<engine::Texture> texture, engine::Vec2 position) {
        const engine::Rect rect{0, 0, static_cast<float>(texture->width()),
                                static_cast<float>(texture->height())};
        scene.add(std::make_unique<engine::Sprite>(std::move(texture), rect))
            ->setPosition(position);
    }
    engine::Scene scene;
};

TEST_F(RendererBatching, PicturesFillsAndGlyphsOnOnePageShareOneCall) {
    std::ifstream file(testing_support::builtFontPath(), std::ios::binary);
    std::vector<uint8_t> ttf((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
    auto font = engine::Font::fromData(std::move(ttf), 20);
    ASSERT_NE(font, nullptr);
    scene.add(std::make_unique<engine::ColorLayer>(Rgba{20, 20, 20, 255}))
        ->setContentSize({100, 100});
    addSprite(render_test::solidTexture(10, 10, {255, 0, 0, 255}), {20, 20});
    scene.add(std::make_unique<engine::TextLabel>("ab", font))->setPosition({50, 50});
    addSprite(render_test::solidTexture(12, 8, {0, 255, 0, 255}), {70, 70});
    scene.add(std::make_unique<engine::ColorLayer>(Rgba{0, 0, 255, 128}))->setContentSize({10, 10});
    render(scene, 100, 100);
    const engine::Renderer::Stats stats = renderer->lastFrame();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.quads, 6);  // two fills, two sprites, two glyphs
    EXPECT_EQ(stats.atlasPages, 1);

    // The second frame finds everything already packed: no new page, and a picture moved by
    // one pixel still takes one call.
    scene.children().back()->setPosition({1, 0});
    render(scene, 100, 100);
    EXPECT_EQ(renderer->lastFrame().drawCalls, 1);
    EXPECT_EQ(renderer->lastFrame().atlasPages, 1);
}

TEST_F(RendererBatching, EveryChangeOfPageStartsACall) {
    // Wider than a normal page: it gets a page of its own.
    auto wide = render_test::solidTexture(2100, 4, {0, 0, 255, 255});
    auto small = render_test::solidTexture(8, 8, {255, 0, 0, 255});
    addSprite(wide, {50, 10});
    addSprite(small, {50, 50});
    addSprite(wide, {50, 90});
    render(scene, 100, 100);
    EXPECT_EQ(renderer->lastFrame().drawCalls, 3);
    EXPECT_EQ(renderer->lastFrame().atlasPages, 2);
    render_test::expectNear(pixel(50, 90), {0, 0, 255, 255});
    render_test::expectNear(pixel(50, 50), {255, 0, 0, 255});
}

TEST_F(RendererBatching, NothingVisibleDrawsNothing) {
    auto* hidden = scene.add(std::make_unique<engine::Node>());
    hidden->setVisible(false);
    hidden->add(std::make_unique<engine::Sprite>(render_test::solidTexture(4, 4, {}),
                                                 engine::Rect{0, 0, 4, 4}));
    scene.add(std::make_unique<engine::Sprite>(nullptr, engine::Rect{0, 0, 4, 4}));
    render(scene, 100, 100);
    EXPECT_EQ(renderer->lastFrame().drawCalls, 0);
    EXPECT_EQ(renderer->lastFrame().quads, 0);
}

TEST_F(RendererBatching, PictureBeyondTheTextureLimitIsSkippedWithAMessage) {
    testing_support::LogCapture log;
    addSprite(render_test::solidTexture(70000, 1, {255, 0, 0, 255}), {50, 50});
    addSprite(render_test::solidTexture(8, 8, {0, 255, 0, 255}), {50, 50});
    render(scene, 100, 100);
    EXPECT_EQ(log.countContaining("does not fit the atlas"), 1u);
    EXPECT_EQ(renderer->lastFrame().quads, 1);
    render_test::expectNear(pixel(50, 50), {0, 255, 0, 255});
}

const char* gMissing = "";
// The offscreen context's functions, except the one named by gMissing.
void* loaderWithout(const char* name) {
    return std::string(name) == gMissing ? nullptr : render_test::offscreenLoader()(name);
}

TEST_F(RendererBatching, MissingEntryPointRefusesToCreateAndNamesIt) {
    for (const char* name : {"glDrawElements", "glCreateShader", "glTexSubImage2D"}) {
        testing_support::LogCapture log;
        gMissing = name;
        EXPECT_EQ(engine::Renderer::create(&loaderWithout, engine::GlDialect::Gles2), nullptr);
        EXPECT_EQ(log.countContaining(name), 1u) << name;
    }
    EXPECT_EQ(engine::Renderer::create(nullptr, engine::GlDialect::Gles2), nullptr);
}

TEST_F(RendererBatching, PagesOfPicturesThatAreGoneAreReclaimed) {
    // Five pictures of 1000 x 1000 need two pages. When they are gone the atlas starts over on
    // one page; while someone still holds them it keeps both.
    for (const bool keepPictures : {false, true}) {
        SCOPED_TRACE(keepPictures ? "pictures kept" : "pictures dropped");
        renderer =
            engine::Renderer::create(render_test::offscreenLoader(), engine::GlDialect::Gles2);
        std::vector<std::shared_ptr<engine::Texture>> kept;
        {
            engine::Scene first;
            for (int i = 0; i < 5; ++i) {
                auto texture = render_test::solidTexture(1000, 1000, {0, 0, 255, 255});
                first.add(std::make_unique<engine::Sprite>(texture, engine::Rect{0, 0, 10, 10}));
                if (keepPictures) {
                    kept.push_back(texture);
                }
            }
            render(first, 100, 100);
            EXPECT_EQ(renderer->lastFrame().atlasPages, 2);
        }
        engine::Scene second;
        auto small = render_test::solidTexture(8, 8, {255, 0, 0, 255});
        second.add(std::make_unique<engine::Sprite>(small, engine::Rect{0, 0, 8, 8}))
            ->setPosition({50, 50});
        render(second, 100, 100);
        EXPECT_EQ(renderer->lastFrame().atlasPages, keepPictures ? 2 : 1);
        render_test::expectNear(pixel(50, 50), {255, 0, 0, 255});
    }
}

TEST_F(RendererBatching, PicturesOfHalfAPageOrMoreGetPagesOfTheirOwn) {
    // Normal pages are 2048 texels on a side. The small pictures share the first page whatever
    // comes between them; the two large ones each add a page.
    auto small = render_test::solidTexture(8, 8, {255, 0, 0, 255});
    auto wide = render_test::solidTexture(1024, 6, {0, 255, 0, 255});
    auto tall = render_test::solidTexture(6, 1024, {0, 0, 255, 255});
    auto justUnder = render_test::solidTexture(1023, 6, {255, 255, 0, 255});
    addSprite(small, {20, 20});
    addSprite(wide, {50, 50});
    addSprite(tall, {80, 80});
    addSprite(justUnder, {50, 10});
    render(scene, 100, 100);
    EXPECT_EQ(renderer->lastFrame().atlasPages, 3);
    // Content space runs upwards; pixels are read from the top.
    render_test::expectNear(pixel(20, 80), {255, 0, 0, 255});
    render_test::expectNear(pixel(30, 50), {0, 255, 0, 255});
    render_test::expectNear(pixel(80, 30), {0, 0, 255, 255});
    render_test::expectNear(pixel(30, 90), {255, 255, 0, 255});
}

TEST_F(RendererBatching, CachedPicturesReachTheirPagesBeforeTheyAreFirstDrawn) {
    testing_support::TempDir dir;
    ASSERT_TRUE(testing_support::writeSolidPng(dir.file("ahead.png"), 1100, 6, 0x20c040ffu));
    engine::AssetFiles assets;
    assets.addRoot(dir.path());
    const auto ahead = engine::Texture::load(assets, "ahead.png");
    ASSERT_NE(ahead, nullptr);
    engine::Scene empty;
    render(empty, 100, 100);
    render(empty, 100, 100);
    const int pages = renderer->lastFrame().atlasPages;
    EXPECT_EQ(pages, 2) << "the large cached picture is on a page of its own already";
    addSprite(ahead, {50, 50});
    render(scene, 100, 100);
    EXPECT_EQ(renderer->lastFrame().atlasPages, pages);
    render_test::expectNear(pixel(50, 50), {0x20, 0xc0, 0x40, 255});
}

TEST_F(RendererBatching, SmallCachedPicturesArePackedAheadSoNoneIsPackedAtItsFirstDraw) {
    testing_support::TempDir dir;
    engine::AssetFiles assets;
    assets.addRoot(dir.path());
    // More small texels than one frame packs ahead, so they take a few frames.
    std::vector<std::shared_ptr<engine::Texture>> pictures;
    for (int i = 0; i < 6; ++i) {
        const std::string name = "small" + std::to_string(i) + ".png";
        ASSERT_TRUE(testing_support::writeSolidPng(dir.file(name), 300, 300, 0x4080c0ffu));
        pictures.push_back(engine::Texture::load(assets, name));
        ASSERT_NE(pictures.back(), nullptr);
    }
    engine::Scene empty;
    for (int frame = 0; frame < 8; ++frame) {
        render(empty, 100, 100);
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        addSprite(pictures[i], {static_cast<float>(10 * i), 20});
    }
    render(scene, 100, 100);
    EXPECT_EQ(renderer->lastFrame().picturesPackedAtDraw, 0);
    render_test::expectNear(pixel(20, 50), {0x40, 0x80, 0xc0, 255});
}

// A text first shown after a few frames (a dialog's words) finds its ASCII glyphs rasterized
// ahead; one outside ASCII is still rasterized at its first draw.
TEST_F(RendererBatching, AsciiGlyphsOfADrawnFontAreRasterizedAheadOfTheirFirstDraw) {
    std::ifstream file(testing_support::builtFontPath(), std::ios::binary);
    std::vector<uint8_t> ttf((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
    auto font = engine::Font::fromData(std::move(ttf), 20);
    ASSERT_NE(font, nullptr);
    scene.add(std::make_unique<engine::TextLabel>("ab", font))->setPosition({50, 50});
    render(scene, 100, 100);
    EXPECT_EQ(renderer->lastFrame().glyphsRasterizedAtDraw, 2) << "the font's first text";
    // The 95 printable ASCII glyphs, a few a frame.
    for (int frame = 0; frame < 20; ++frame) {
        render(scene, 100, 100);
    }
    scene.add(std::make_unique<engine::TextLabel>("Next level: 42!", font))->setPosition({50, 20});
    render(scene, 100, 100);
    EXPECT_EQ(renderer->lastFrame().glyphsRasterizedAtDraw, 0);
    scene.add(std::make_unique<engine::TextLabel>("\xc3\xa9", font))->setPosition({20, 80});
    render(scene, 100, 100);
    EXPECT_EQ(renderer->lastFrame().glyphsRasterizedAtDraw, 1) << "outside ASCII: at its draw";
}

}  // namespace
