// Sprites (a texture rectangle shown at the node's content size) and sprite batches (a group of
// sprites on one texture that renderers can draw together).
#include "engine/core/sprite.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {

// A capacity hint beyond this is not trusted for an up-front reservation.
constexpr int kLargestReservation = 1 << 16;

}  // namespace

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect textureRect) : texture_(std::move(texture)) {
    setAnchor({0.5f, 0.5f});
    setTextureRect(textureRect);
}

void Sprite::setTextureRect(Rect r) {
    textureRect_ = r;
    setContentSize({r.width, r.height});
}

SpriteBatch::SpriteBatch(std::shared_ptr<Texture> texture, int capacity)
    : texture_(std::move(texture)), capacity_(capacity) {
    reserveChildren(static_cast<size_t>(std::clamp(capacity, 0, kLargestReservation)));
}

bool SpriteBatch::acceptsChild(const Node& child) const {
    if (child.kind() == NodeKind::Sprite &&
        static_cast<const Sprite&>(child).texture() == texture_) {
        return true;
    }
    if (!refusalLogged_) {
        refusalLogged_ = true;
        logWrite(LogPriority::Warn, "engine",
                 "sprite batch: refused a child that is not a sprite of the batch's texture");
    }
    return false;
}

}  // namespace engine
