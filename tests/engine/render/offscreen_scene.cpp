// The shared offscreen context and the render-and-read helpers.
#include "tests/engine/render/offscreen_scene.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/platform/headless_gl/offscreen_gl.h"
#include "tests/support/missing_backend.h"

namespace render_test {

namespace {

// Made once: creating contexts is slow, and they share one EGL display.
engine::OffscreenGl* sharedContext() {
    // The lambda runs on the first call only. A failed create is stored as null too, so later
    // calls return null without trying again.
    static std::unique_ptr<engine::OffscreenGl> context = [] {
        // Set before the context exists so that Mesa's llvmpipe can pick up its thread count; the
        // final 0 keeps a value already in the environment.
        setenv("LP_NUM_THREADS", "2", 0);
        std::string why;
        auto made = engine::OffscreenGl::create(kCanvas, kCanvas, &why);
        if (made == nullptr) {
            ADD_FAILURE() << "no offscreen GL context: " << why;
        }
        return made;
    }();
    return context.get();
}

}  // namespace

engine::GlLoader offscreenLoader() {
    return engine::OffscreenGl::loader();
}

std::shared_ptr<engine::Texture> twoColourTexture(int w, int h, engine::Rgba left,
                                                  engine::Rgba right) {
    engine::Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Integer division gives an odd width's spare column to the right: at w = 5, columns 0
            // and 1 are left, 2 to 4 right.
            const engine::Rgba c = x < w / 2 ? left : right;
            const uint8_t texel[4] = {c.r, c.g, c.b, c.a};
            std::memcpy(&image.rgba[(static_cast<size_t>(y) * w + x) * 4], texel, 4);
        }
    }
    return std::make_shared<engine::Texture>(std::move(image));
}

std::shared_ptr<engine::Texture> solidTexture(int w, int h, engine::Rgba colour) {
    return twoColourTexture(w, h, colour, colour);
}

void OffscreenScene::SetUp() {
    if (sharedContext() == nullptr) {
        SKIP_OR_FAIL_WITHOUT_BACKEND("no offscreen GL context");
    }
    // Must precede the renderer's creation, since an earlier test may have left another context
    // current.
    useSharedContext();
    renderer = engine::Renderer::create(engine::OffscreenGl::loader(), engine::GlDialect::Gles2);
    ASSERT_NE(renderer, nullptr);
}

void OffscreenScene::useSharedContext() {
    sharedContext()->makeCurrent();
}

// Design and window sizes match, so the scale is 1 and one design unit covers one pixel.
void OffscreenScene::render(const engine::Node& root, int w, int h) {
    engine::View view("", {static_cast<float>(w), static_cast<float>(h)});
    view.setDesignResolution({static_cast<float>(w), static_cast<float>(h)},
                             engine::ResolutionPolicy::FillCrop);
    render(root, view, w, h);
}

void OffscreenScene::render(const engine::Node& root, const engine::View& view, int fbWidth,
                            int fbHeight) {
    // A failed assert returns from this helper only: the test runs on, with the previous frame's
    // pixels still in place.
    ASSERT_LE(fbWidth, kCanvas);
    ASSERT_LE(fbHeight, kCanvas);
    renderer->drawFrame(root, view, fbWidth, fbHeight);
    readFrame(fbHeight);
}

void OffscreenScene::readFrame(int fbHeight) {
    // This copies the whole canvas, so pixel() needs the height kept beside it to find the frame's
    // top row.
    frame = sharedContext()->read();
    frameHeight = fbHeight;
}

engine::Rgba OffscreenScene::pixel(int x, int y) const {
    // The frame fills the bottom of the canvas; read() returns rows top to bottom.
    const int row = kCanvas - frameHeight + y;
    // For a frame 100 high, pixel (50, 70) is in canvas row 256 - 100 + 70 = 226.
    const uint8_t* p = &frame.rgba[(static_cast<size_t>(row) * kCanvas + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Alpha is not compared; the tolerance applies to each colour channel separately.
void expectNear(engine::Rgba actual, engine::Rgba expected, int tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << "red";
    EXPECT_NEAR(actual.g, expected.g, tolerance) << "green";
    EXPECT_NEAR(actual.b, expected.b, tolerance) << "blue";
}

}  // namespace render_test
