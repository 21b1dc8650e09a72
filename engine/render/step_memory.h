// Where the renderer drew each node at the last two steps of the rules, so that a frame between
// steps can show what moves part of the way from the earlier place to the later one. Nodes are
// matched by identity (a node's address and arrival stamp); a node that appeared, changed picture
// or jumped further than a glide could carry it is drawn where it is now.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/draw_list.h"
#include "engine/core/sprite.h"

namespace engine {

class StepMemory {
  public:
    // Remembers the frame's commands as the latest step when step is a new one; what was latest
    // becomes the step before. Quad batches are remembered with every quad.
    void observe(const std::vector<DrawCommand>& commands, uint64_t step);

    // cmd's world transform and opacity moved `fraction` of the way from the step before to now,
    // or cmd itself when it has no earlier place to glide from.
    DrawCommand blended(const DrawCommand& cmd, float fraction) const;
    // The quads of a quad batch command, each glided as blended() glides a command; the quads as
    // they are when the batch has no earlier step. Reuses out's storage.
    const std::vector<QuadBatch::Quad>& blendedQuads(const DrawCommand& batchCommand,
                                                     float fraction,
                                                     std::vector<QuadBatch::Quad>& out) const;

  private:
    struct Placement {
        uint64_t arrival = 0;
        DrawCommand::Kind kind = DrawCommand::Kind::Quad;
        Affine world;
        Size size;
        uint8_t opacity = 255;
        const Texture* texture = nullptr;
        Rect source;
        std::vector<QuadBatch::Quad> quads;  // a quad batch's
    };
    // One step's placements, looked up by node through a sorted index. Both keep their storage
    // from step to step, so a steady screen remembers its steps without allocating.
    struct Step {
        std::vector<Placement> placements;  // the first `count` are this step's
        size_t count = 0;
        std::vector<std::pair<const Node*, size_t>> index;  // by node address
        void clear() {
            count = 0;
            index.clear();
        }
    };

    const Placement* earlier(const DrawCommand& cmd) const;

    uint64_t step_ = 0;
    Step latest_;
    Step before_;
};

}  // namespace engine
