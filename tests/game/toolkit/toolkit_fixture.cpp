#include "tests/game/toolkit/toolkit_fixture.h"

#include <algorithm>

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
        const engine::Corners c = engine::cornersOf(cmd);
        float left = c.p[0].x, right = c.p[0].x, bottom = c.p[0].y, top = c.p[0].y;
        for (const engine::Vec2& p : c.p) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
        DesignQuad q;
        q.x = left;
        q.y = static_cast<float>(designHeight) - top;
        q.w = right - left;
        q.h = top - bottom;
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
