// A headless main layer for painter and widget tests, with what is on screen read back in design
// pixels (origin top left): quads with their place, source texels and opacity, and text labels.
#pragma once

#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/text_label.h"
#include "engine/core/texture.h"
#include "game/media/surface.h"
#include "tests/game/support/layer_fixture.h"

class QPixmap;

struct DesignQuad {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    engine::Rect source;
    uint8_t opacity = 255;
    const engine::Texture* texture = nullptr;
};

class ToolkitFixture : public LayerFixture {
  protected:
    // Starts each test on a fresh repaint.
    ToolkitFixture();

    // Visible sprites, back to front.
    std::vector<DesignQuad> quads() const;
    // Visible text labels, back to front.
    std::vector<const engine::TextLabel*> labels() const;
    // The texture behind a pixmap's surface, or null.
    static const engine::Texture* textureOf(const QPixmap& pixmap);
};

// Compares a quad's place in design pixels and its source texels.
void expectQuad(const DesignQuad& q, float x, float y, float w, float h, engine::Rect source);
