// Draws a node tree with OpenGL ES 2 / WebGL 1 / desktop GL 2.1 (the common subset). Every GL
// function is loaded by name through the caller's loader, so one source serves every backend.
// Pictures and glyphs are packed into a few atlas pages as they first appear, so that consecutive
// quads on one page share a draw call whatever texture or label they came from.
#pragma once

#include <memory>

#include "engine/core/node.h"
#include "engine/core/view.h"

namespace engine {

// Returns the address of a GL entry point by name (eglGetProcAddress, glfwGetProcAddress...).
using GlLoader = void* (*)(const char* name);

// Which shader header the context wants: `#version 100` with precision, or `#version 120`.
enum class GlDialect { Gles2, Desktop21 };

class Renderer {
  public:
    struct Stats {
        int drawCalls = 0;
        int quads = 0;       // textured quads, fills and glyphs
        int atlasPages = 0;  // pages alive after the frame
        // Pictures packed onto a page at their first draw in this frame, not ahead of it.
        int picturesPackedAtDraw = 0;
        // Glyphs rasterized at their first draw in this frame, not ahead of it.
        int glyphsRasterizedAtDraw = 0;
    };

    // Needs a current GL context. Null (with a logged reason) when an entry point is missing or
    // the shaders do not build.
    static std::unique_ptr<Renderer> create(GlLoader loader, GlDialect dialect);
    virtual ~Renderer() = default;

    // Clears the framebuffer to black and draws root's tree in depth order, mapped by the view's
    // policy. When the design leaves margins, the tree's backdrop (its first screen-filling
    // picture) is drawn first over the whole window, shaded, and the tree is clipped to the
    // design rectangle; the view's window layer follows unclipped. Draws into whatever
    // framebuffer is bound.
    virtual void drawFrame(const Node& root, const View& view, int framebufferWidth,
                           int framebufferHeight) = 0;
    // Counts of the last drawFrame.
    virtual Stats lastFrame() const = 0;
};

}  // namespace engine
