/*
 * Reads a headless frame back as values that tests can compare with the numbers they gave the
 * painter. The visible draw commands feed two filters, one for quads and one for text, and both
 * keep the drawing order. Quads are copied out by value, while labels are handed on as pointers.
 */
#include "tests/game/toolkit/toolkit_fixture.h"

#include "game/media/surface.h"
#include "game/toolkit/pixmap.h"

ToolkitFixture::ToolkitFixture() {
    hideAllSprites();
}

std::vector<DesignQuad> ToolkitFixture::quads() const {
    std::vector<DesignQuad> out;
    for (const engine::DrawCommand& cmd : visible()) {
        if (cmd.kind != engine::DrawCommand::Kind::Quad) {
            continue;
        }
        const engine::Rect bounds = engine::boundsOf(cmd);
        DesignQuad q;
        q.x = bounds.x;
        // The engine counts y upwards from the bottom, so the top edge needs the quad's own height
        // taken off too: with a design height of 768, a 32 high quad at y 636 has its top at 100.
        q.y = static_cast<float>(designHeight) - bounds.y - bounds.height;
        q.w = bounds.width;
        q.h = bounds.height;
        q.source = cmd.source;
        q.opacity = cmd.opacity;
        q.texture = cmd.texture;
        out.push_back(q);
    }
    return out;
}

std::vector<const engine::TextLabel*> ToolkitFixture::labels() const {
    std::vector<const engine::TextLabel*> out;
    for (const engine::DrawCommand& cmd : visible()) {
        if (cmd.kind == engine::DrawCommand::Kind::Text) {
            out.push_back(cmd.label);
        }
    }
    return out;
}

const engine::Texture* ToolkitFixture::textureOf(const QPixmap& pixmap) {
    return pixmap.image() ? pixmap.image()->texture.get() : nullptr;
}

void expectQuad(const DesignQuad& q, float x, float y, float w, float h, engine::Rect source) {
    EXPECT_FLOAT_EQ(q.x, x);
    EXPECT_FLOAT_EQ(q.y, y);
    EXPECT_FLOAT_EQ(q.w, w);
    EXPECT_FLOAT_EQ(q.h, h);
    EXPECT_FLOAT_EQ(q.source.x, source.x);
    EXPECT_FLOAT_EQ(q.source.y, source.y);
    EXPECT_FLOAT_EQ(q.source.width, source.width);
    EXPECT_FLOAT_EQ(q.source.height, source.height);
}
