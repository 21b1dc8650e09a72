// The scene graph's base node: position, anchor, size, scale, rotation, opacity, visibility and a
// local depth. A parent owns its children and draws them sorted by local depth, ties broken by
// order of arrival (the order in which they were added).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

enum class NodeKind { Plain, Scene, ColorLayer, Sprite, SpriteBatch, QuadBatch, TextLabel };

class Node {
  public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual NodeKind kind() const { return NodeKind::Plain; }

    // Takes ownership of the child and returns it; the child is drawn at the given local depth.
    Node* addChild(std::unique_ptr<Node> child, int localDepth = 0);
    template <class T>
    T* add(std::unique_ptr<T> child, int localDepth = 0) {
        return static_cast<T*>(addChild(std::move(child), localDepth));
    }
    Node* parent() const { return parent_; }
    // Children in order of arrival.
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // Children sorted back to front: local depth, then order of arrival. Cached between changes.
    const std::vector<Node*>& childrenInDrawOrder() const;

    void setLocalDepth(int depth);
    int localDepth() const { return localDepth_; }
    uint64_t arrivalOrder() const { return arrival_; }

    void setPosition(Vec2 p) { position_ = p; }
    Vec2 position() const { return position_; }
    // Anchor in units of the content size; (0.5, 0.5) puts the position at the centre.
    void setAnchor(Vec2 a) { anchor_ = a; }
    Vec2 anchor() const { return anchor_; }
    void setContentSize(Size s) { contentSize_ = s; }
    // Virtual so that a node whose size follows its content (a text label) can report it.
    virtual Size contentSize() const { return contentSize_; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Degrees, clockwise on screen, about the anchor.
    void setRotation(float degrees) { rotation_ = degrees; }
    float rotation() const { return rotation_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t opacity() const { return opacity_; }
    // Whether a frame drawn between two steps of the rules may show the node part of the way
    // from its place at the step before (see StepClock). Off for what follows the player's
    // finger, which must show the latest touch rather than lag a step behind it.
    void setBlendsBetweenSteps(bool blends) { blendsBetweenSteps_ = blends; }
    bool blendsBetweenSteps() const { return blendsBetweenSteps_; }

    // Maps the node's content space (origin at its bottom left) into its parent's space.
    Affine localTransform() const;
    // Maps the node's content space into the space its tree's root is placed in (the root's own
    // transform included).
    Affine worldTransform() const;

  protected:
    // Lets a subclass refuse a child (a sprite batch accepts only sprites of its texture).
    virtual bool acceptsChild(const Node&) const { return true; }
    // Makes room for count children so that adding them does not reallocate.
    void reserveChildren(size_t count);

  private:
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    mutable std::vector<Node*> drawOrder_;
    mutable bool drawOrderDirty_ = false;
    int localDepth_ = 0;
    uint64_t arrival_ = 0;
    Vec2 position_;
    Vec2 anchor_{0.0f, 0.0f};
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool visible_ = true;
    bool blendsBetweenSteps_ = true;
    uint8_t opacity_ = 255;
};

// The root of a running scene; its content size is the design size.
class Scene : public Node {
  public:
    NodeKind kind() const override { return NodeKind::Scene; }
};

// A node filled with one colour over its content size.
class ColorLayer : public Node {
  public:
    explicit ColorLayer(Rgba colour = {0, 0, 0, 255});
    NodeKind kind() const override { return NodeKind::ColorLayer; }
    void setColour(Rgba c) { colour_ = c; }
    Rgba colour() const { return colour_; }

  private:
    Rgba colour_;
};

}  // namespace engine
