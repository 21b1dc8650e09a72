// Sprites show a rectangle of a texture; sprite batches draw many sprites of one texture in the
// order they were added, whatever their local depths.
#pragma once

#include <memory>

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

}  // namespace engine
