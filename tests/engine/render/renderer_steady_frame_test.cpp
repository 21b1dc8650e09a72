// A frame whose picture is the one last drawn issues no draw call and says so, and the
// framebuffer still holds that picture; any change that moves a pixel draws again.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/sprite.h"
#include "engine/core/text_label.h"
#include "tests/engine/render/offscreen_scene.h"
#include "tests/support/pictures.h"

namespace {

using engine::Rgba;

class RendererSteadyFrame : public render_test::OffscreenScene {
  protected:
    void SetUp() override {
        OffscreenScene::SetUp();
        std::ifstream file(testing_support::builtFontPath(), std::ios::binary);
        std::vector<uint8_t> ttf((std::istreambuf_iterator<char>(file)),
                                 std::istreambuf_iterator<char>());
        font = engine::Font::fromData(std::move(ttf), 20);
        ASSERT_NE(font, nullptr);
        scene.add(std::make_unique<engine::ColorLayer>(Rgba{20, 20, 20, 255}))
            ->setContentSize({100, 100});
        sprite = scene.add(std::make_unique<engine::Sprite>(
            render_test::solidTexture(10, 10, {255, 0, 0, 255}), engine::Rect{0, 0, 10, 10}));
        sprite->setPosition({20, 20});
        label = scene.add(std::make_unique<engine::TextLabel>("ab", font));
        label->setPosition({50, 50});
    }

    // Draws the scene at w x h; whether it drew.
    bool draw(int w = 100, int h = 100, engine::StepBlend blend = {}) {
        engine::View view("", {static_cast<float>(w), static_cast<float>(h)});
        view.setDesignResolution({100, 100}, engine::ResolutionPolicy::ShowAll);
        return renderer->drawFrame(scene, view, w, h, blend);
    }
    // Draws a frame part of the way through a step.
    bool drawBetweenSteps(uint64_t step, float fraction) {
        return draw(100, 100, {step, fraction});
    }

    // Draws the frames in which the atlas still fills up (a font's glyphs are rasterized ahead,
    // a few a frame, and every page that changed is drawn from again); whether the last of them
    // drew nothing.
    bool settle(int w = 100, int h = 100) {
        bool drew = true;
        for (int frame = 0; frame < kSettleFrames; ++frame) {
            drew = draw(w, h);
        }
        return !drew;
    }
    // The printable ASCII glyphs of a font take twelve frames, eight a frame.
    static constexpr int kSettleFrames = 30;

    std::shared_ptr<const engine::Font> font;
    engine::Scene scene;
    engine::Sprite* sprite = nullptr;
    engine::TextLabel* label = nullptr;
};

TEST_F(RendererSteadyFrame, SteadyScreenDrawsNothingAndKeepsItsPicture) {
    EXPECT_TRUE(draw());
    EXPECT_GT(renderer->lastFrame().drawCalls, 0);
    // Four vertices of two floats of place, two of texture and four colour bytes per quad.
    EXPECT_EQ(renderer->lastFrame().vertexBytes,
              static_cast<size_t>(renderer->lastFrame().quads) * 4 * 20);
    ASSERT_TRUE(settle());
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(draw()) << "frame " << frame;
        EXPECT_EQ(renderer->lastFrame().drawCalls, 0);
        EXPECT_EQ(renderer->lastFrame().vertexBytes, 0u);
        EXPECT_EQ(renderer->lastFrame().quads, 4);  // the fill, the sprite, two glyphs
    }
    // The framebuffer still shows the sprite drawn frames ago.
    render(scene, 100, 100);
    render_test::expectNear(pixel(22, 77), {255, 0, 0, 255});
}

TEST_F(RendererSteadyFrame, EveryChangeOfThePictureDrawsAgain) {
    struct Case {
        const char* what;
        std::function<void()> change;
        int width = 100, height = 100;
    };
    const std::vector<Case> cases = {
        {"sprite opacity", [this] { sprite->setOpacity(128); }},
        {"sprite position",
         [this] {
             sprite->setPosition({21, 20});
         }},
        {"sprite hidden", [this] { sprite->setVisible(false); }},
        {"label text", [this] { label->setString("ba"); }},
        {"label colour",
         [this] {
             label->setColour({0, 255, 0});
         }},
        {"new picture",
         [this] {
             scene.add(std::make_unique<engine::Sprite>(
                 render_test::solidTexture(6, 6, {0, 0, 255, 255}), engine::Rect{0, 0, 6, 6}));
         }},
        {"framebuffer size", [] {}, 120, 100},
        {"framebuffer lost its picture", [this] { renderer->invalidate(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer =
            engine::Renderer::create(render_test::offscreenLoader(), engine::GlDialect::Gles2);
        ASSERT_TRUE(draw());
        ASSERT_TRUE(settle());
        c.change();
        EXPECT_TRUE(draw(c.width, c.height));
        EXPECT_GT(renderer->lastFrame().drawCalls, 0);
        EXPECT_TRUE(settle(c.width, c.height));
    }
}

// Between the rules' steps a screen that did not move still draws nothing, and a sprite that
// moved is drawn on its way, in a new picture every frame of the step.
TEST_F(RendererSteadyFrame, BetweenStepsOnlyWhatMovedDrawsAgain) {
    ASSERT_TRUE(settle());
    for (uint64_t step = 1; step <= 3; ++step) {
        for (const float fraction : {0.0f, 0.4f, 0.8f}) {
            EXPECT_FALSE(drawBetweenSteps(step, fraction)) << step << " at " << fraction;
        }
    }
    sprite->setPosition({40, 20});  // the next step moves it 20 pixels right, from 15-25 to 35-45
    // At fraction 0 the step shows where the one before left it: the picture on screen.
    EXPECT_FALSE(drawBetweenSteps(4, 0.0f));
    int drawn = 0;
    for (const float fraction : {0.2f, 0.6f, 0.9f}) {
        drawn += drawBetweenSteps(4, fraction) ? 1 : 0;
    }
    EXPECT_EQ(drawn, 3);
    ASSERT_TRUE(drawBetweenSteps(4, 0.5f));
    readFrame(100);
    render_test::expectNear(pixel(30, 77), {255, 0, 0, 255});  // half way
    render_test::expectNear(pixel(18, 77), {20, 20, 20, 255});
    render_test::expectNear(pixel(42, 77), {20, 20, 20, 255});
    EXPECT_TRUE(drawBetweenSteps(4, 1.0f));
    readFrame(100);
    render_test::expectNear(pixel(42, 77), {255, 0, 0, 255});  // the step itself
}

}  // namespace

namespace {

// The pixels each kind of quad covers: the 100 x 100 fill, the 10 x 10 sprite grown to 20 x 10,
// and the label's glyphs, all counted again at twice the framebuffer's pixels per design unit.
TEST_F(RendererSteadyFrame, CoveredPixelsCountEachQuadByWhatDrewIt) {
    using Stats = engine::Renderer::Stats;
    sprite->setScale(2.0f, 1.0f);
    struct Case {
        int size;        // the framebuffer's side
        double perUnit;  // framebuffer pixels per design unit squared
    } const cases[] = {{100, 1.0}, {200, 4.0}};
    for (const Case& c : cases) {
        draw(c.size, c.size);
        const Stats stats = renderer->lastFrame();
        EXPECT_DOUBLE_EQ(stats.coveredPixels[Stats::Fills], 100 * 100 * c.perUnit);
        EXPECT_DOUBLE_EQ(stats.coveredPixels[Stats::Pictures], 20 * 10 * c.perUnit);
        EXPECT_GT(stats.coveredPixels[Stats::Text], 0.0);
        EXPECT_EQ(stats.coveredPixels[Stats::QuadBatches], 0.0);
        EXPECT_EQ(stats.coveredPixels[Stats::Backdrop], 0.0);
    }
}

}  // namespace
