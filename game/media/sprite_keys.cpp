// The sprite key table of the surface compositor: a flat list of every sprite made, plus per key
// the sprites in creation order and a cursor at the first one not shown in this repaint.
#include "game/media/sprite_keys.h"

#include "engine/core/sprite.h"

size_t SpriteKeyTable::KeyHash::operator()(const Key& k) const {
    // splitmix64 finaliser over the surface address mixed with the packed rectangle.
    uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(k.surface)) ^
                 (k.rect * 0x9e3779b97f4a7c15ull);
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    h ^= h >> 31;
    return static_cast<size_t>(h);
}

SpriteKeyTable::Key SpriteKeyTable::keyOf(const SDL_Surface* surface, const SDL_Rect& rect) {
    const uint64_t packed = static_cast<uint64_t>(static_cast<uint16_t>(rect.x)) |
                            static_cast<uint64_t>(static_cast<uint16_t>(rect.y)) << 16 |
                            static_cast<uint64_t>(rect.w) << 32 |
                            static_cast<uint64_t>(rect.h) << 48;
    return Key{surface, packed};
}

engine::Sprite* SpriteKeyTable::takeHidden(const SDL_Surface* surface, const SDL_Rect& rect) {
    const auto found = buckets_.find(keyOf(surface, rect));
    if (found == buckets_.end()) {
        return nullptr;
    }
    Bucket& bucket = found->second;
    if (bucket.cursor == bucket.sprites.size()) {
        return nullptr;
    }
    return bucket.sprites[bucket.cursor++];
}

void SpriteKeyTable::append(SDL_Surface* surface, const SDL_Rect& rect, engine::Sprite* sprite) {
    entries_.push_back(SpriteKey{surface, rect, sprite});
    Bucket& bucket = buckets_[keyOf(surface, rect)];
    bucket.sprites.push_back(sprite);
    // The new sprite is shown by the blit that made it, and it was made only because no older
    // sprite of its key was hidden, so every sprite of the key is now shown.
    bucket.cursor = bucket.sprites.size();
}

void SpriteKeyTable::hideAll() {
    for (const SpriteKey& entry : entries_) {
        entry.sprite->setVisible(false);
        entry.surface->zAssigned = 0;
    }
    for (auto& key : buckets_) {
        key.second.cursor = 0;
    }
}

void SpriteKeyTable::clear() {
    entries_.clear();
    buckets_.clear();
}

SpriteKeyTable& spriteKeyTable() {
    static SpriteKeyTable table;
    return table;
}
