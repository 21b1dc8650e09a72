// An offscreen GL context on Mesa's software rasterizer (EGL's surfaceless platform), GL ES 2 or
// desktop GL 2.1, drawing into a framebuffer object of a fixed size that can be read back as an
// image. Needs no display, no window system and no GPU.
#pragma once

#include <memory>
#include <string>

#include "engine/core/image.h"
#include "engine/render/renderer.h"

namespace engine {

class OffscreenGl {
  public:
    // Makes the context current with its framebuffer bound; null with the reason in *why.
    static std::unique_ptr<OffscreenGl> create(int width, int height, std::string* why,
                                               GlDialect api = GlDialect::Gles2);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Resolves GL entry points of this context by name.
    static GlLoader loader();
    // Makes this context current again (after another one was) with its framebuffer bound.
    void makeCurrent();
    // The framebuffer's pixels, rows top to bottom.
    Image read() const;

  private:
    OffscreenGl() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_ = 0;
    int height_ = 0;
};

// Writes an image as an opaque PNG (alpha dropped); false with a logged reason on failure.
bool writePng(const Image& image, const std::string& path);

}  // namespace engine
