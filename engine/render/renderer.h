// Draws a node tree with OpenGL ES 2 / WebGL 1 / desktop GL 2.1 (the common subset). Every GL
// function is loaded by name through the caller's loader, so one source serves every backend.
// Pictures and glyphs are packed into a few atlas pages as they first appear, so that consecutive
// quads on one page share a draw call whatever texture or label they came from.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/node.h"
#include "engine/core/step_blend.h"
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
        // Vertex data handed to GL in this frame (none for a frame that drew nothing new).
        size_t vertexBytes = 0;
        // Framebuffer pixels the frame's quads cover, counted once per quad (so pixels covered
        // twice count twice), by what drew them; over the framebuffer's pixels, the overdraw.
        enum Filler { Backdrop, Fills, Pictures, QuadBatches, Text, kFillers };
        double coveredPixels[kFillers] = {};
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
    // A frame that would put exactly the last drawn picture on the framebuffer again (the same
    // quads, pages, size and mapping) issues no GL call at all and returns false: the
    // framebuffer still holds that picture, and a window need not be presented again. Returns
    // true when it drew.
    // blend: between two steps of the rules, root's nodes that moved since the step before are
    // drawn part of the way there (the view's window layer never is). The renderer remembers the
    // tree at each new blend.step; the default draws the tree as it is.
    virtual bool drawFrame(const Node& root, const View& view, int framebufferWidth,
                           int framebufferHeight, StepBlend blend = {}) = 0;
    // The next drawFrame draws even if its picture is the last one: call it when the framebuffer
    // may have lost that picture (a window exposed or its buffers recreated, another target
    // bound, a context restored).
    virtual void invalidate() = 0;
    // Counts of the last drawFrame; a frame that drew nothing new counts its quads, no calls.
    virtual Stats lastFrame() const = 0;
};

}  // namespace engine
