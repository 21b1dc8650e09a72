// Test support for the renderer: one offscreen GL context for the whole program, a fresh renderer
// per test, and helpers that render a scene and read back pixels.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/geometry.h"
#include "engine/core/image.h"
#include "engine/core/node.h"
#include "engine/core/texture.h"
#include "engine/core/view.h"
#include "engine/render/renderer.h"

namespace render_test {

// Side of the shared offscreen framebuffer; frames smaller than it use its bottom-left corner.
constexpr int kCanvas = 256;

// The shared context's GL loader.
engine::GlLoader offscreenLoader();
// A texture of one colour.
std::shared_ptr<engine::Texture> solidTexture(int w, int h, engine::Rgba colour);
// A texture whose left half is one colour and right half another.
std::shared_ptr<engine::Texture> twoColourTexture(int w, int h, engine::Rgba left,
                                                  engine::Rgba right);

class OffscreenScene : public ::testing::Test {
  protected:
    void SetUp() override;
    // Makes the shared context current again, after a test used a context of its own.
    void useSharedContext();

    // Renders root at frame w x h (design size the same unless set), then reads the pixels.
    void render(const engine::Node& root, int w, int h);
    void render(const engine::Node& root, const engine::View& view, int fbWidth, int fbHeight);
    // Reads back the pixels of the frame last drawn, fbHeight rows high.
    void readFrame(int fbHeight);
    // A rendered pixel, (0, 0) at the top left of the frame.
    engine::Rgba pixel(int x, int y) const;

    std::unique_ptr<engine::Renderer> renderer;
    engine::Image frame;
    int frameHeight = 0;
};

void expectNear(engine::Rgba actual, engine::Rgba expected, int tolerance = 2);

}  // namespace render_test
