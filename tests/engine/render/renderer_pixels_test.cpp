// What the renderer puts on screen: sprite colours and texture rectangles, rotation, a quad
// batch's quads, opacity blending, visibility, depth order, colour fills, glyphs, the view's
// fill-and-crop mapping and its fit, whose margins show the shaded backdrop.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/sprite.h"
#include "engine/core/text_label.h"
#include "engine/platform/headless_gl/offscreen_gl.h"
#include "tests/engine/render/offscreen_scene.h"
#include "tests/support/pictures.h"

namespace {

using engine::Rgba;
using render_test::expectNear;

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

class RendererPixels : public render_test::OffscreenScene {
  protected:
    engine::Sprite* addSprite(engine::Node& parent, std::shared_ptr<engine::Texture> texture,
                              engine::Vec2 position, int depth = 0) {
        const engine::Rect rect{0, 0, static_cast<float>(texture->width()),
                                static_cast<float>(texture->height())};
        auto* sprite =
            parent.add(std::make_unique<engine::Sprite>(std::move(texture), rect), depth);
        sprite->setPosition(position);
        return sprite;
    }
    engine::Scene scene;
};

TEST_F(RendererPixels, SpriteShowsItsColourAtItsCentreAndNothingOutside) {
    addSprite(scene, render_test::solidTexture(20, 20, kRed), {50, 30});
    render(scene, 100, 100);
    // Design y 30 from the bottom is row 70 from the top.
    expectNear(pixel(50, 70), kRed);
    expectNear(pixel(50, 50), kBlack);
    expectNear(pixel(70, 70), kBlack);
}

TEST_F(RendererPixels, TextureRectangleSelectsItsTexels) {
    auto texture = render_test::twoColourTexture(40, 20, kRed, kGreen);
    auto* sprite =
        scene.add(std::make_unique<engine::Sprite>(texture, engine::Rect{20, 0, 20, 20}));
    sprite->setPosition({50, 50});
    render(scene, 100, 100);
    expectNear(pixel(50, 50), kGreen);
}

TEST_F(RendererPixels, RotationTurnsAboutTheCentreClockwise) {
    // A 60 x 10 bar, red on its left half: a quarter turn clockwise puts that half on top.
    auto* bar = addSprite(scene, render_test::twoColourTexture(60, 10, kRed, kGreen), {50, 50});
    bar->setRotation(90);
    render(scene, 100, 100);
    expectNear(pixel(50, 30), kRed);
    expectNear(pixel(50, 70), kGreen);
    expectNear(pixel(30, 50), kBlack);
    expectNear(pixel(70, 50), kBlack);
}

TEST_F(RendererPixels, ScaleStretchesAboutTheAnchor) {
    auto* sprite = addSprite(scene, render_test::solidTexture(10, 10, kBlue), {50, 50});
    sprite->setScale(4, 1);
    render(scene, 100, 100);
    expectNear(pixel(32, 50), kBlue);
    expectNear(pixel(68, 50), kBlue);
    expectNear(pixel(50, 40), kBlack);
}

TEST_F(RendererPixels, QuadBatchShowsEachQuadsTexelsPlaceSizeAndOpacityUnderItsParent) {
    // Red left half, green right half. Quads of one source in a row, the same source in another
    // size, then another source in that size: each keeps its own texels and size.
    auto texture = render_test::twoColourTexture(20, 10, kRed, kGreen);
    auto* parent = scene.add(std::make_unique<engine::Node>());
    parent->setPosition({10, 10});
    parent->setScale(2, 2);
    auto* batch = parent->add(std::make_unique<engine::QuadBatch>(texture));
    const engine::Rect red{0, 0, 10, 10};
    const engine::Rect green{10, 0, 10, 10};
    batch->add({red, engine::Rect{0, 0, 5, 5}, 255});
    batch->add({red, engine::Rect{10, 0, 5, 5}, 128});
    batch->add({red, engine::Rect{20, 0, 10, 5}, 255});
    batch->add({green, engine::Rect{35, 0, 10, 5}, 255});
    render(scene, 100, 100);
    struct Probe {
        int x, y;  // pixel, from the top left
        Rgba colour;
    };
    const Probe probes[] = {
        {15, 85, kRed},   {25, 85, kBlack}, {35, 85, {128, 0, 0, 255}}, {65, 85, kRed},
        {65, 70, kBlack}, {90, 85, kGreen}, {90, 70, kBlack},           {15, 70, kBlack},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(testing::Message() << "pixel " << probe.x << ", " << probe.y);
        expectNear(pixel(probe.x, probe.y), probe.colour, 3);
    }
}

TEST_F(RendererPixels, OpacityBlendsOverWhatIsBelow) {
    addSprite(scene, render_test::solidTexture(40, 40, kBlue), {50, 50});
    addSprite(scene, render_test::solidTexture(20, 20, kRed), {50, 50})->setOpacity(128);
    render(scene, 100, 100);
    expectNear(pixel(50, 50), {128, 0, 127, 255}, 3);
    expectNear(pixel(35, 50), kBlue);
}

TEST_F(RendererPixels, ColourLayerAlphaAndOpacityCombine) {
    scene.add(std::make_unique<engine::ColorLayer>(Rgba{255, 255, 255, 255}))
        ->setContentSize({100, 100});
    auto* shade = scene.add(std::make_unique<engine::ColorLayer>(Rgba{0, 0, 0, 128}));
    shade->setContentSize({50, 100});
    shade->setOpacity(128);
    render(scene, 100, 100);
    // 128/255 of 128/255 coverage of black over white leaves about three quarters.
    expectNear(pixel(25, 50), {191, 191, 191, 255}, 3);
    expectNear(pixel(75, 50), {255, 255, 255, 255});
}

TEST_F(RendererPixels, HiddenNodesHideTheirSubtree) {
    auto* group = scene.add(std::make_unique<engine::Node>());
    addSprite(*group, render_test::solidTexture(20, 20, kRed), {50, 50});
    group->setVisible(false);
    render(scene, 100, 100);
    expectNear(pixel(50, 50), kBlack);
}

TEST_F(RendererPixels, HigherDepthDrawsOnTopWhateverTheOrderOfArrival) {
    addSprite(scene, render_test::solidTexture(20, 20, kRed), {50, 50}, 2);
    addSprite(scene, render_test::solidTexture(20, 20, kGreen), {50, 50}, 1);
    addSprite(scene, render_test::solidTexture(20, 20, kBlue), {20, 20}, 0);
    addSprite(scene, render_test::solidTexture(20, 20, kGreen), {20, 20}, 0);
    render(scene, 100, 100);
    expectNear(pixel(50, 50), kRed);
    // Equal depths: the later arrival is on top.
    expectNear(pixel(20, 80), kGreen);
}

TEST_F(RendererPixels, LabelDrawsGlyphsInItsColourInsideItsBox) {
    std::ifstream file(testing_support::builtFontPath(), std::ios::binary);
    std::vector<uint8_t> ttf((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
    auto font = engine::Font::fromData(std::move(ttf), 40);
    ASSERT_NE(font, nullptr);
    auto* label = scene.add(std::make_unique<engine::TextLabel>("HH", font));
    label->setColour({0, 255, 0});
    label->setAnchor({0, 0});
    label->setPosition({10, 10});
    render(scene, 200, 100);
    const engine::Size box = label->contentSize();
    int inked = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            const Rgba p = pixel(x, y);
            const bool insideBox = x >= 10 && x < 10 + box.width && y >= 90 - box.height && y < 90;
            if (p.g > 128) {
                EXPECT_TRUE(insideBox) << "ink at " << x << "," << y;
                EXPECT_EQ(p.r, 0);
                ++inked;
            }
        }
    }
    // Two capital H's at 40 pixels cover well over a hundred pixels.
    EXPECT_GT(inked, 200);
}

TEST_F(RendererPixels, FillAndCropCentresTheDesignAndCropsTheOverflow) {
    // A 100 x 100 design in a 200 x 100 window: scaled by 2, the middle half of its height shows.
    for (int band = 0; band < 4; ++band) {
        const Rgba colours[4] = {kRed, kGreen, kBlue, {255, 255, 0, 255}};
        auto* layer = scene.add(std::make_unique<engine::ColorLayer>(colours[band]));
        layer->setContentSize({100, 25});
        layer->setPosition({0, 25.0f * band});
    }
    engine::View view("", {200, 100});
    view.setDesignResolution({100, 100}, engine::ResolutionPolicy::FillCrop);
    render(scene, view, 200, 100);
    expectNear(pixel(100, 75), kGreen);
    expectNear(pixel(100, 25), kBlue);
    expectNear(pixel(0, 99), kGreen);
    expectNear(pixel(199, 0), kBlue);
}

// A 100 x 100 design whose background is red on its left half and green on its right, with a blue
// picture hanging off its right edge, in a window twice as wide as it is high.
class FitWithMargins : public RendererPixels {
  protected:
    void SetUp() override {
        RendererPixels::SetUp();
        addSprite(scene, render_test::twoColourTexture(100, 100, kRed, kGreen), {50, 50});
        addSprite(scene, render_test::solidTexture(20, 20, kBlue), {100, 50});
        view.setDesignResolution({100, 100}, engine::ResolutionPolicy::ShowAll);
    }
    engine::View view{"", {200, 100}};
};

constexpr Rgba kShadedRed{150, 0, 0, 255};
constexpr Rgba kShadedGreen{0, 150, 0, 255};

TEST_F(FitWithMargins, MarginsShowTheShadedBackdropAndTheSceneStaysInTheDesign) {
    render(scene, view, 200, 100);
    // The design sits in window x 50..150; the backdrop, scaled to cover, spans 0..200.
    expectNear(pixel(10, 50), kShadedRed);
    expectNear(pixel(60, 50), kRed);
    expectNear(pixel(125, 50), kGreen);
    expectNear(pixel(190, 50), kShadedGreen);
    // The blue picture past the design's edge is clipped: the margin shows only the backdrop.
    expectNear(pixel(145, 50), kBlue);
    expectNear(pixel(160, 50), kShadedGreen);
}

TEST_F(FitWithMargins, TheWindowLayerCoversTheMarginsToo) {
    engine::ColorLayer notice(kBlue);
    notice.setPosition({-50, 0});
    notice.setContentSize({200, 40});
    view.setWindowLayer(&notice);
    render(scene, view, 200, 100);
    expectNear(pixel(5, 90), kBlue);
    expectNear(pixel(100, 90), kBlue);
    expectNear(pixel(195, 90), kBlue);
    expectNear(pixel(10, 20), kShadedRed);
}

TEST_F(FitWithMargins, TheSafeAreaMovesTheDesignAndTheBackdropStillCoversTheWindow) {
    // A notch on the left takes 40 pixels: the design centres in window x 40..200.
    view.setSafeInsets({40, 0, 0, 0});
    render(scene, view, 200, 100);
    expectNear(pixel(65, 50), kShadedRed);
    expectNear(pixel(75, 50), kRed);
    expectNear(pixel(3, 50), kShadedRed);
    expectNear(pixel(196, 50), kShadedGreen);
}

TEST_F(RendererPixels, FramebufferLargerThanTheWindowScalesTheWholeFrame) {
    // A window of 100 x 100 points on a 200 x 200 pixel framebuffer.
    addSprite(scene, render_test::solidTexture(20, 20, kRed), {90, 90});
    engine::View view("", {100, 100});
    view.setDesignResolution({100, 100}, engine::ResolutionPolicy::FillCrop);
    render(scene, view, 200, 200);
    expectNear(pixel(180, 20), kRed);
    expectNear(pixel(150, 50), kBlack);
}

TEST_F(RendererPixels, DesktopGlContextDrawsTheSameScene) {
    std::string why;
    auto desktop = engine::OffscreenGl::create(100, 100, &why, engine::GlDialect::Desktop21);
    ASSERT_NE(desktop, nullptr) << why;
    {
        auto desktopRenderer =
            engine::Renderer::create(engine::OffscreenGl::loader(), engine::GlDialect::Desktop21);
        ASSERT_NE(desktopRenderer, nullptr);
        addSprite(scene, render_test::solidTexture(40, 40, kBlue), {50, 50});
        addSprite(scene, render_test::solidTexture(20, 20, kRed), {50, 50})->setOpacity(128);
        engine::View view("", {100, 100});
        view.setDesignResolution({100, 100}, engine::ResolutionPolicy::FillCrop);
        desktopRenderer->drawFrame(scene, view, 100, 100);
        const engine::Image image = desktop->read();
        const uint8_t* centre = &image.rgba[(50 * 100 + 50) * 4];
        expectNear({centre[0], centre[1], centre[2], 255}, {128, 0, 127, 255}, 3);
        const uint8_t* side = &image.rgba[(50 * 100 + 35) * 4];
        expectNear({side[0], side[1], side[2], 255}, kBlue);
    }
    desktop.reset();
    useSharedContext();
}

}  // namespace
