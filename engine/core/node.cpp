// The node tree: ownership of children, the cached back-to-front child order and the transforms
// from a node's content space to its parent's and to its tree root's.
#include "engine/core/node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Arrival stamps are global so that order of arrival never ties, whichever parent a node joins.
uint64_t nextArrival = 1;

constexpr float kPi = 3.14159265358979323846f;

}  // namespace

Node::Node() = default;
Node::~Node() = default;

Node* Node::addChild(std::unique_ptr<Node> child, int localDepth) {
    if (!child || !acceptsChild(*child)) {
        return nullptr;
    }
    Node* raw = child.get();
    raw->parent_ = this;
    raw->localDepth_ = localDepth;
    raw->arrival_ = nextArrival++;
    children_.push_back(std::move(child));
    drawOrderDirty_ = true;
    return raw;
}

const std::vector<Node*>& Node::childrenInDrawOrder() const {
    if (drawOrderDirty_) {
        drawOrder_.clear();
        for (const auto& child : children_) {
            drawOrder_.push_back(child.get());
        }
        // Arrival stamps are unique, so this order is total and an unstable sort suffices; it
        // also needs no scratch memory, unlike a stable sort.
        std::sort(drawOrder_.begin(), drawOrder_.end(), [](const Node* l, const Node* r) {
            if (l->localDepth_ != r->localDepth_) {
                return l->localDepth_ < r->localDepth_;
            }
            return l->arrival_ < r->arrival_;
        });
        drawOrderDirty_ = false;
    }
    return drawOrder_;
}

void Node::setLocalDepth(int depth) {
    if (depth == localDepth_) {
        return;
    }
    localDepth_ = depth;
    if (parent_) {
        parent_->drawOrderDirty_ = true;
    }
}

void Node::reserveChildren(size_t count) {
    children_.reserve(count);
    drawOrder_.reserve(count);
}

Affine Node::localTransform() const {
    // Most nodes never turn: they need no sine and cosine (which are exactly 0 and 1 there).
    float cosine = 1.0f;
    float sine = 0.0f;
    if (rotation_ != 0.0f) {
        const float radians = rotation_ * kPi / 180.0f;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    const Size size = contentSize();
    const float ox = -anchor_.x * size.width;
    const float oy = -anchor_.y * size.height;
    // Clockwise on screen with y up: (x, y) -> (x cos + y sin, -x sin + y cos).
    Affine m;
    m.a = cosine * scaleX_;
    m.b = -sine * scaleX_;
    m.c = sine * scaleY_;
    m.d = cosine * scaleY_;
    m.tx = position_.x + m.a * ox + m.c * oy;
    m.ty = position_.y + m.b * ox + m.d * oy;
    return m;
}

Affine Node::worldTransform() const {
    Affine world = localTransform();
    for (const Node* up = parent_; up; up = up->parent_) {
        world = up->localTransform() * world;
    }
    return world;
}

ColorLayer::ColorLayer(Rgba colour) : colour_(colour) {}

}  // namespace engine
