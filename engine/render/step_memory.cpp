// Remembering two steps of placements and gliding between them. A glide is linear in every term
// of the world transform and in the opacity: enough for moves, growth and fades over 25 ms.
#include "engine/render/step_memory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace engine {

namespace {

// Further than this (design pixels, or half the picture's own extent when that is larger) is a
// jump, not a glide: a reused sprite now showing another thing of the same picture, a popup
// restarted elsewhere.
constexpr float kLeastJump = 24.0f;

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Rounds to nearest, halves away from zero: 255 to 0 at 0.5 is 127.5 and gives 128. A t outside 0
// to 1 could leave the byte's range and wrap in the cast.
uint8_t lerpOpacity(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::lround(lerp(a, b, t)));
}

Affine lerp(const Affine& a, const Affine& b, float t) {
    return {lerp(a.a, b.a, t), lerp(a.b, b.b, t),   lerp(a.c, b.c, t),
            lerp(a.d, b.d, t), lerp(a.tx, b.tx, t), lerp(a.ty, b.ty, t)};
}

bool sameRect(const Rect& a, const Rect& b) {
    return std::memcmp(&a, &b, sizeof(Rect)) == 0;
}

// Whether the centre of a box of content size `size` moved from `from` to `to` by more than a
// glide carries it.
bool jumped(const Affine& from, const Affine& to, Size size) {
    const Vec2 centre{0.5f * size.width, 0.5f * size.height};
    const Vec2 a = from.apply(centre);
    const Vec2 b = to.apply(centre);
    // The larger side of the transformed box's upright bounds, so rotation and scale count. At
    // scale 1 a 200 by 40 picture has extent 200 and may glide 100; a 30 by 30 one would get 15,
    // so the floor of 24 applies.
    const float extent = std::max(std::abs(to.a * size.width) + std::abs(to.c * size.height),
                                  std::abs(to.b * size.width) + std::abs(to.d * size.height));
    const float limit = std::max(kLeastJump, 0.5f * extent);
    return std::hypot(b.x - a.x, b.y - a.y) > limit;
}

// Measured in the batch's own coordinates; the batch's world transform plays no part here.
bool jumped(const QuadBatch::Quad& from, const QuadBatch::Quad& to) {
    const float limit = std::max(kLeastJump, 0.5f * std::max(to.place.width, to.place.height));
    const float dx =
        (to.place.x + 0.5f * to.place.width) - (from.place.x + 0.5f * from.place.width);
    const float dy =
        (to.place.y + 0.5f * to.place.height) - (from.place.y + 0.5f * from.place.height);
    return std::hypot(dx, dy) > limit;
}

// std::less orders unrelated pointers, which a bare < does not guarantee. The slot number is
// ignored, so a lookup can pass any.
bool byNode(const std::pair<const Node*, size_t>& a, const std::pair<const Node*, size_t>& b) {
    return std::less<const Node*>()(a.first, b.first);
}

}  // namespace

void StepMemory::observe(const std::vector<DrawCommand>& commands, uint64_t step) {
    // Several frames may share a step. Recording again would push this step into before_ and end
    // the glide early. As step_ starts at 0, a first call with step 0 records nothing.
    if (step == step_) {
        return;
    }
    step_ = step;
    // Swapping rather than copying lets both steps keep their buffers.
    std::swap(before_, latest_);
    latest_.clear();
    for (const DrawCommand& cmd : commands) {
        if (cmd.node == nullptr || !cmd.node->blendsBetweenSteps()) {
            continue;
        }
        if (latest_.count == latest_.placements.size()) {
            latest_.placements.emplace_back();
        }
        // Taken only after the possible growth above, which may move the placements.
        Placement& p = latest_.placements[latest_.count];
        latest_.index.emplace_back(cmd.node, latest_.count++);
        p.arrival = cmd.node->arrivalOrder();
        p.kind = cmd.kind;
        p.world = cmd.world;
        p.size = cmd.size;
        p.opacity = cmd.opacity;
        p.texture = cmd.texture;
        p.source = cmd.source;
        if (cmd.kind == DrawCommand::Kind::QuadBatch) {
            const auto& quads = static_cast<const QuadBatch&>(*cmd.node).quads();
            p.quads.assign(quads.begin(), quads.end());
        } else {
            // The slot is reused and may still hold another node's quads.
            p.quads.clear();
        }
    }
    // earlier() searches this index by bisection once the next swap makes it before_.
    std::sort(latest_.index.begin(), latest_.index.end(), byNode);
}

// The result points into before_, so it holds only until observe() records another step.
const StepMemory::Placement* StepMemory::earlier(const DrawCommand& cmd) const {
    if (cmd.node == nullptr || !cmd.node->blendsBetweenSteps()) {
        return nullptr;
    }
    const auto& index = before_.index;
    const auto it =
        std::lower_bound(index.begin(), index.end(), std::make_pair(cmd.node, size_t{0}), byNode);
    if (it == index.end() || it->first != cmd.node) {
        return nullptr;
    }
    const Placement& p = before_.placements[it->second];
    // The address alone is not enough: a new node may occupy a removed one's memory, and the
    // arrival stamp tells them apart.
    if (p.arrival != cmd.node->arrivalOrder() || p.kind != cmd.kind || p.texture != cmd.texture ||
        !sameRect(p.source, cmd.source)) {
        return nullptr;
    }
    return &p;
}

// Expects observe() to have taken the current step first. Fraction 0 gives the earlier place, 1
// the present one; the content size is always the present one.
DrawCommand StepMemory::blended(const DrawCommand& cmd, float fraction) const {
    const Placement* p = earlier(cmd);
    if (p == nullptr || jumped(p->world, cmd.world, cmd.size)) {
        return cmd;
    }
    DrawCommand out = cmd;
    out.world = lerp(p->world, cmd.world, fraction);
    out.opacity = lerpOpacity(p->opacity, cmd.opacity, fraction);
    return out;
}

// Use the returned reference, not out, which stays untouched when the batch has no earlier step.
// The command's node must be a QuadBatch, as the cast is unchecked.
const std::vector<QuadBatch::Quad>& StepMemory::blendedQuads(
    const DrawCommand& batchCommand, float fraction, std::vector<QuadBatch::Quad>& out) const {
    const auto& quads = static_cast<const QuadBatch&>(*batchCommand.node).quads();
    const Placement* p = earlier(batchCommand);
    if (p == nullptr) {
        return quads;
    }
    out.assign(quads.begin(), quads.end());
    // Quads pair up by position in the list: with 3 before and 5 now, the first 3 may glide and
    // the last 2 are drawn where they are.
    const size_t common = std::min(out.size(), p->quads.size());
    for (size_t i = 0; i < common; ++i) {
        const QuadBatch::Quad& from = p->quads[i];
        QuadBatch::Quad& q = out[i];
        if (!sameRect(from.source, q.source) || jumped(from, q)) {
            continue;
        }
        q.place = {lerp(from.place.x, q.place.x, fraction), lerp(from.place.y, q.place.y, fraction),
                   lerp(from.place.width, q.place.width, fraction),
                   lerp(from.place.height, q.place.height, fraction)};
        q.opacity = lerpOpacity(from.opacity, q.opacity, fraction);
    }
    return out;
}

}  // namespace engine
