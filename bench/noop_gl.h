// A GL that does nothing but count: every entry point the renderer loads is a stub, so that a
// frame drawn through it costs exactly the renderer's own CPU work (walking the tree, building
// vertices, packing the atlas) and none of a driver's.
#pragma once

#include "engine/render/renderer.h"

namespace noop_gl {

struct Counts {
    long calls = 0;
    long drawCalls = 0;
};

// The loader to hand to engine::Renderer::create; it needs no context.
engine::GlLoader loader();
Counts& counts();

}  // namespace noop_gl
