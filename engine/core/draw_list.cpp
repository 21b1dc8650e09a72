// Flattening a node tree into draw commands: a depth-first walk, each node before its children,
// children in their draw order (a sprite batch's in order of arrival). Nothing here allocates
// beyond the growth of the output vector.
#include "engine/core/draw_list.h"

#include <algorithm>

#include "engine/core/sprite.h"
#include "engine/core/text_label.h"

namespace engine {

namespace {

// The command is built locally and pushed only at the end, so a kind that returns early leaves out
// untouched.
void appendOwnCommand(const Node& node, const Affine& world, std::vector<DrawCommand>& out) {
    DrawCommand cmd;
    cmd.node = &node;
    cmd.world = world;
    cmd.size = node.contentSize();
    cmd.opacity = node.opacity();
    switch (node.kind()) {
        case NodeKind::ColorLayer:
            cmd.kind = DrawCommand::Kind::Fill;
            cmd.colour = static_cast<const ColorLayer&>(node).colour();
            break;
        case NodeKind::Sprite: {
            const auto& sprite = static_cast<const Sprite&>(node);
            if (!sprite.texture()) {
                return;
            }
            cmd.kind = DrawCommand::Kind::Quad;
            cmd.texture = sprite.texture().get();
            cmd.source = sprite.textureRect();
            break;
        }
        case NodeKind::TextLabel: {
            const auto& label = static_cast<const TextLabel&>(node);
            cmd.kind = DrawCommand::Kind::Text;
            // The label's colour carries no alpha; its opacity travels separately in cmd.opacity.
            cmd.colour = {label.colour().r, label.colour().g, label.colour().b, 255};
            cmd.label = &label;
            break;
        }
        // Quad batches are left to visit, which picks the form of their commands.
        case NodeKind::Plain:
        case NodeKind::Scene:
        case NodeKind::SpriteBatch:
        case NodeKind::QuadBatch:
            return;
    }
    out.push_back(cmd);
}

// One textured command per quad, as a sprite of that source and place would give.
void appendQuads(const QuadBatch& batch, const Affine& world, std::vector<DrawCommand>& out) {
    if (!batch.texture()) {
        return;
    }
    // One command serves the whole loop: the fields set here are shared, and the four that differ
    // are overwritten for each quad.
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Quad;
    cmd.node = &batch;
    cmd.texture = batch.texture().get();
    for (const QuadBatch::Quad& quad : batch.quads()) {
        const Rect& s = quad.source;
        // The placement maps source size to place, then world maps to root space. A source 32 wide
        // placed at x 10 with width 64 gets scale 2, so its right edge lands at 2 * 32 + 10 = 74
        // in the batch's space.
        cmd.world = world * placementOf(quad);
        // Must be the source size, because the placement already holds the scaling; the place's
        // size would scale the quad twice.
        cmd.size = {s.width, s.height};
        cmd.opacity = quad.opacity;
        cmd.source = s;
        out.push_back(cmd);
    }
}

// The batch as one command, for a renderer that walks its quads.
void appendWholeBatch(const QuadBatch& batch, const Affine& world, std::vector<DrawCommand>& out) {
    if (!batch.texture() || batch.quads().empty()) {
        return;
    }
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::QuadBatch;
    cmd.node = &batch;
    // Size stays zero here, so boundsOf gives an empty rectangle at the batch's origin, not the
    // area its quads cover.
    cmd.world = world;
    cmd.texture = batch.texture().get();
    out.push_back(cmd);
}

void visit(const Node& node, const Affine& parentWorld, QuadBatchForm form,
           std::vector<DrawCommand>& out) {
    if (!node.isVisible()) {
        return;
    }
    // The right-hand transform applies first: the node's own, then its ancestors'.
    const Affine world = parentWorld * node.localTransform();
    appendOwnCommand(node, world, out);
    if (node.kind() == NodeKind::QuadBatch) {
        const auto& batch = static_cast<const QuadBatch&>(node);
        if (form == QuadBatchForm::WholeQuadBatches) {
            appendWholeBatch(batch, world, out);
        } else {
            appendQuads(batch, world, out);
        }
    } else if (node.kind() == NodeKind::SpriteBatch) {
        for (const auto& child : node.children()) {
            visit(*child, world, form, out);
        }
    } else {
        for (const Node* child : node.childrenInDrawOrder()) {
            visit(*child, world, form, out);
        }
    }
}

}  // namespace

void buildDrawList(const Node& root, std::vector<DrawCommand>& out, QuadBatchForm form) {
    // Starts from the parent's transform because visit applies root's own; root's world transform
    // would count it twice. Only the transform comes from above: a hidden ancestor does not hide
    // root here.
    const Affine above = root.parent() ? root.parent()->worldTransform() : Affine{};
    visit(root, above, form, out);
}

Rect boundsOf(const DrawCommand& cmd) {
    const Corners c = cornersOf(cmd);
    // Seeded from a corner, not zero, so the origin is not drawn into the bounds. A 2 by 1
    // rectangle turned a quarter anticlockwise about the origin has x from -1 to 0 and y from 0 to
    // 2, giving {-1, 0, 1, 2}.
    float left = c.p[0].x, right = c.p[0].x, bottom = c.p[0].y, top = c.p[0].y;
    for (const Vec2& p : c.p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    return {left, bottom, right - left, top - bottom};
}

}  // namespace engine
