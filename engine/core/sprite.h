// Sprites show a rectangle of a texture; sprite batches draw many sprites of one texture in the
// order they were added, whatever their local depths; quad batches draw many rectangles of one
// texture without a node for each.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/texture.h"

namespace engine {

class Sprite : public Node {
  public:
    // Shows textureRect (texels, origin top left); content size = rectangle size, anchor centre.
    Sprite(std::shared_ptr<Texture> texture, Rect textureRect);
    NodeKind kind() const override { return NodeKind::Sprite; }

    void setTextureRect(Rect r);
    Rect textureRect() const { return textureRect_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

  private:
    std::shared_ptr<Texture> texture_;
    Rect textureRect_;
};

class SpriteBatch : public Node {
  public:
    // capacity is a hint for the number of sprites expected; the batch grows past it.
    SpriteBatch(std::shared_ptr<Texture> texture, int capacity);
    NodeKind kind() const override { return NodeKind::SpriteBatch; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    int capacity() const { return capacity_; }

  protected:
    // Only sprites on the batch's own texture may join it; the first refusal is logged.
    bool acceptsChild(const Node& child) const override;

  private:
    std::shared_ptr<Texture> texture_;
    int capacity_;
    mutable bool refusalLogged_ = false;
};

// Rectangles of one texture, drawn in the order they were added, each with its own source,
// place, size and opacity, none rotated. For effects that show thousands of small pictures and
// refill the batch every frame: a rectangle costs a record, not a node. It takes no children.
class QuadBatch : public Node {
  public:
    struct Quad {
        Rect source;  // texels, origin top left
        Rect place;   // in the batch's content space: left, bottom, width, height
        uint8_t opacity = 255;
    };

    explicit QuadBatch(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {}
    NodeKind kind() const override { return NodeKind::QuadBatch; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    // Keeps the storage, so that refilling as many quads as before allocates nothing.
    void clear() { quads_.clear(); }
    void add(const Quad& quad) { quads_.push_back(quad); }
    std::vector<Quad>& quads() { return quads_; }
    const std::vector<Quad>& quads() const { return quads_; }

  protected:
    bool acceptsChild(const Node&) const override { return false; }

  private:
    std::shared_ptr<Texture> texture_;
    std::vector<Quad> quads_;
};

}  // namespace engine
