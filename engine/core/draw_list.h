// Flattens a node tree into the back-to-front list of what is on screen: one command per visible
// colour layer, sprite and text label, each with its transform into root space. Renderers draw
// this list; tests read it to check what a player would see.
#pragma once

#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/node.h"
#include "engine/core/sprite.h"

namespace engine {

class Texture;
class TextLabel;

struct DrawCommand {
    // QuadBatch: a whole quad batch in one command (node: the batch), when asked for.
    enum class Kind { Fill, Quad, Text, QuadBatch };
    Kind kind = Kind::Quad;
    const Node* node = nullptr;
    Affine world;           // content space of the node -> root space
    Size size;              // content size of the node
    uint8_t opacity = 255;  // the node's own opacity (not inherited)
    Rgba colour;            // fill colour, or label colour with alpha 255; white for sprites
    const Texture* texture = nullptr;  // Quad only
    Rect source;                       // Quad only: texels, origin top left
    const TextLabel* label = nullptr;  // Text only
};

// Appends the visible commands under root (root included) to out, back to front: a node under its
// children, siblings in draw order, a sprite batch's sprites in order of arrival, a quad batch's
// quads in order as one textured command each (node: the batch). A hidden node
// hides its subtree; a sprite without a texture shows nothing. Transforms are world transforms,
// so a subtree's commands land where they would in the whole tree. Reuses out's storage: clear it
// between frames.
// With WholeQuadBatches a quad batch gives one QuadBatch command (its world transform and
// texture) instead: a renderer that walks the quads itself spares a command for each.
enum class QuadBatchForm { EachQuad, WholeQuadBatches };
void buildDrawList(const Node& root, std::vector<DrawCommand>& out,
                   QuadBatchForm form = QuadBatchForm::EachQuad);

// The transform of a quad batch's quad: its source rectangle's size (the command's content size)
// onto its place, in the batch's content space.
inline Affine placementOf(const QuadBatch::Quad& quad) {
    const Rect& s = quad.source;
    Affine placed;
    placed.a = s.width != 0 ? quad.place.width / s.width : 0.0f;
    placed.d = s.height != 0 ? quad.place.height / s.height : 0.0f;
    placed.tx = quad.place.x;
    placed.ty = quad.place.y;
    return placed;
}

// The four corners of a command's content rectangle in root space: bottom-left, bottom-right,
// top-right, top-left.
struct Corners {
    Vec2 p[4];
};
inline Corners cornersOf(const Affine& world, Size size) {
    const float w = size.width;
    const float h = size.height;
    return {{world.apply({0, 0}), world.apply({w, 0}), world.apply({w, h}), world.apply({0, h})}};
}
inline Corners cornersOf(const DrawCommand& cmd) {
    return cornersOf(cmd.world, cmd.size);
}
// The axis-aligned rectangle around those corners, in root space.
Rect boundsOf(const DrawCommand& cmd);

}  // namespace engine
