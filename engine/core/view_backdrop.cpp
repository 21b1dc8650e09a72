// Finding the screen's background in a draw list and placing it over the whole window.
#include "engine/core/view_backdrop.h"

#include <algorithm>

namespace engine {

const DrawCommand* findBackdrop(const std::vector<DrawCommand>& commands, Size design) {
    constexpr float kSlack = 1.0f;
    for (const DrawCommand& cmd : commands) {
        if (cmd.kind != DrawCommand::Kind::Quad || cmd.node == nullptr ||
            cmd.node->kind() != NodeKind::Sprite || cmd.source.width <= 0.0f ||
            cmd.source.height <= 0.0f) {
            continue;
        }
        const Rect b = boundsOf(cmd);
        if (b.x <= kSlack && b.y <= kSlack && b.x + b.width >= design.width - kSlack &&
            b.y + b.height >= design.height - kSlack) {
            return &cmd;
        }
    }
    return nullptr;
}

Corners backdropCorners(const View& view, const DrawCommand& backdrop) {
    const Vec2 origin = view.visibleOrigin();
    const Size visible = view.visibleSize();
    // The picture keeps its own shape; the window's whole visible area lies inside it.
    const float aspect = backdrop.source.width / backdrop.source.height;
    const float halfWidth = std::max(visible.width, visible.height * aspect) / 2.0f;
    const float halfHeight = halfWidth / aspect;
    const Vec2 centre{origin.x + visible.width / 2.0f, origin.y + visible.height / 2.0f};
    const float left = centre.x - halfWidth, right = centre.x + halfWidth;
    const float bottom = centre.y - halfHeight, top = centre.y + halfHeight;
    return {{{left, bottom}, {right, bottom}, {right, top}, {left, top}}};
}

}  // namespace engine
