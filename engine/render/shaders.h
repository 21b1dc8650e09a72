// The renderer's one shader pair: a textured, tinted quad mapped from root space to clip space.
#pragma once

#include <string>

#include "engine/render/renderer.h"

namespace engine {

// Attribute locations bound before linking.
enum ShaderAttribute { kAttribPosition = 0, kAttribTexCoord = 1, kAttribColour = 2 };

// The sources with the header the dialect wants.
std::string vertexShaderSource(GlDialect dialect);
std::string fragmentShaderSource(GlDialect dialect);

}  // namespace engine
