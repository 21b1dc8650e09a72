// The sprite key table: every engine sprite the surface compositor has made, keyed by its surface
// and the source rectangle it was made for. A batch blit reuses the first hidden sprite of its key
// in creation order; the table finds it in constant time, because within a repaint the sprites of
// one key are taken in creation order, so the first hidden one is always the key's cursor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "game/media/surface.h"

namespace engine {
class Sprite;
}

struct SpriteKey {
    SDL_Surface* surface = nullptr;
    SDL_Rect rect;
    engine::Sprite* sprite = nullptr;
};

class SpriteKeyTable {
  public:
    // The first hidden sprite made for (surface, rect), counted as shown from now on; null when
    // every sprite of that key is already shown in this repaint.
    engine::Sprite* takeHidden(const SDL_Surface* surface, const SDL_Rect& rect);
    // Records a sprite just made for (surface, rect); the blit that made it shows it.
    void append(SDL_Surface* surface, const SDL_Rect& rect, engine::Sprite* sprite);
    // Begins a repaint: hides every sprite, clears every surface's zAssigned and makes every
    // sprite available to takeHidden again.
    void hideAll();
    // Drops every entry (the sprites belong to a layer that is going away).
    void clear();

    // Entries in creation order.
    const std::vector<SpriteKey>& entries() const { return entries_; }

  private:
    struct Key {
        const SDL_Surface* surface;
        uint64_t rect;  // x, y, w, h packed as 16-bit fields
        bool operator==(const Key& o) const { return surface == o.surface && rect == o.rect; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    // Sprites of one key in creation order; those before cursor are shown in this repaint, the
    // rest are hidden.
    struct Bucket {
        std::vector<engine::Sprite*> sprites;
        size_t cursor = 0;
    };
    static Key keyOf(const SDL_Surface* surface, const SDL_Rect& rect);

    std::vector<SpriteKey> entries_;
    std::unordered_map<Key, Bucket, KeyHash> buckets_;
};

// The one table of the surface compositor.
SpriteKeyTable& spriteKeyTable();
