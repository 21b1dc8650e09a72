// The sprite key table of the surface compositor: a flat list of every sprite made, the distinct
// keys with their chains of entries and repaint cursors, and an open-addressing index over them.
#include "game/media/sprite_keys.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/sprite.h"

uint64_t SpriteKeyTable::pack(const SDL_Rect& rect) {
    return static_cast<uint64_t>(static_cast<uint16_t>(rect.x)) |
           static_cast<uint64_t>(static_cast<uint16_t>(rect.y)) << 16 |
           static_cast<uint64_t>(rect.w) << 32 | static_cast<uint64_t>(rect.h) << 48;
}

size_t SpriteKeyTable::hashOf(const SDL_Surface* surface, uint64_t rect, uint16_t run) {
    // splitmix64 finaliser over the surface address mixed with the packed rectangle and the run.
    uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(surface)) ^
                 (rect * 0x9e3779b97f4a7c15ull) ^ (static_cast<uint64_t>(run) << 3);
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    h ^= h >> 31;
    return static_cast<size_t>(h);
}

uint32_t SpriteKeyTable::findKey(const SDL_Surface* surface, uint64_t rect, uint16_t run) const {
    if (slots_.empty()) {
        return kNone;
    }
    const size_t mask = slots_.size() - 1;
    for (size_t i = hashOf(surface, rect, run) & mask;; i = (i + 1) & mask) {
        const uint32_t slot = slots_[i];
        if (slot == 0) {
            return kNone;
        }
        const KeyState& key = keys_[slot - 1];
        if (key.surface == surface && key.rect == rect && key.run == run) {
            return slot - 1;
        }
    }
}

void SpriteKeyTable::index(uint32_t key) {
    const size_t mask = slots_.size() - 1;
    size_t i = hashOf(keys_[key].surface, keys_[key].rect, keys_[key].run) & mask;
    while (slots_[i] != 0) {
        i = (i + 1) & mask;
    }
    slots_[i] = key + 1;
}

void SpriteKeyTable::growIndex() {
    slots_.assign(slots_.empty() ? 64 : slots_.size() * 2, 0);
    reindex();
}

void SpriteKeyTable::reindex() {
    std::fill(slots_.begin(), slots_.end(), 0);
    for (uint32_t key = 0; key < keys_.size(); ++key) {
        index(key);
    }
}

engine::Sprite* SpriteKeyTable::takeHidden(const SDL_Surface* surface, const SDL_Rect& rect,
                                           uint16_t run) {
    const uint32_t found = findKey(surface, pack(rect), run);
    if (found == kNone) {
        return nullptr;
    }
    KeyState& key = keys_[found];
    const uint32_t entry = key.cursor;
    if (entry == kNone) {
        return nullptr;
    }
    key.cursor = nextOfKey_[entry];
    markShown(entry);
    return entries_[entry].sprite;
}

uint32_t SpriteKeyTable::append(SDL_Surface* surface, const SDL_Rect& rect, engine::Sprite* sprite,
                                uint16_t run) {
    const auto entry = static_cast<uint32_t>(entries_.size());
    entries_.push_back(SpriteKey{surface, rect, sprite, run});
    nextOfKey_.push_back(kNone);
    keyOf_.push_back(kNone);
    shownIn_.push_back(0);
    // Room for every entry to be shown, taken while making sprites allocates anyway: a steady
    // repaint then allocates nothing.
    shown_.reserve(entries_.capacity());
    link(entry);
    markShown(entry);
    return entry;
}

void SpriteKeyTable::showAgain(uint32_t entry) {
    if (entry < entries_.size()) {
        markShown(entry);
    }
}

void SpriteKeyTable::markShown(uint32_t entry) {
    if (shownIn_[entry] != repaint_) {
        shownIn_[entry] = repaint_;
        shown_.push_back(entry);
    }
}

void SpriteKeyTable::link(uint32_t entry) {
    const SpriteKey& e = entries_[entry];
    nextOfKey_[entry] = kNone;
    const uint64_t packed = pack(e.rect);
    const uint32_t found = findKey(e.surface, packed, e.run);
    if (found == kNone) {
        // Its one sprite is shown by the blit that made it: no cursor yet.
        keyOf_[entry] = static_cast<uint32_t>(keys_.size());
        keys_.push_back(KeyState{e.surface, packed, e.run, entry, entry, kNone});
        // Keep the index at most half full so that probe runs stay short; growing re-indexes
        // every key, the new one included.
        if (keys_.size() * 2 > slots_.size()) {
            growIndex();
        } else {
            index(static_cast<uint32_t>(keys_.size() - 1));
        }
        return;
    }
    // The cursor stays kNone: a sprite joins a key only when every older one of it is shown, and
    // the blit that brought it shows it too. The chain stays in entry order (a lent sprite may be
    // older than the key's), which is the order blits take them in.
    keyOf_[entry] = found;
    KeyState& key = keys_[found];
    uint32_t before = key.last != kNone && key.last < entry ? key.last : kNone;
    for (uint32_t at = key.first; before == kNone && at != kNone && at < entry;
         at = nextOfKey_[at]) {
        if (nextOfKey_[at] == kNone || nextOfKey_[at] > entry) {
            before = at;
        }
    }
    uint32_t& slot = before == kNone ? key.first : nextOfKey_[before];
    nextOfKey_[entry] = slot;
    slot = entry;
    if (nextOfKey_[entry] == kNone) {
        key.last = entry;
    }
}

uint32_t SpriteKeyTable::unlink(uint32_t entry) {
    const SpriteKey& e = entries_[entry];
    const uint32_t found = findKey(e.surface, pack(e.rect), e.run);
    KeyState& key = keys_[found];
    uint32_t before = kNone;
    for (uint32_t at = key.first; at != entry; at = nextOfKey_[at]) {
        before = at;
    }
    const uint32_t after = nextOfKey_[entry];
    (before == kNone ? key.first : nextOfKey_[before]) = after;
    if (key.last == entry) {
        key.last = before;
    }
    if (key.cursor == entry) {
        key.cursor = after;
    }
    return found;
}

engine::Sprite* SpriteKeyTable::takeStale(SDL_Surface* surface, const SDL_Rect& rect,
                                          uint16_t run) {
    // In entry order, so that which sprite is lent does not depend on earlier loans.
    for (uint32_t entry = 0; entry < entries_.size(); ++entry) {
        SpriteKey& e = entries_[entry];
        // Shown neither in this repaint nor in the previous one.
        if (e.surface != surface || e.run != run || shownIn_[entry] + 1 >= repaint_) {
            continue;
        }
        const uint32_t emptied = unlink(entry);
        e.rect = rect;
        const uint64_t packed = pack(rect);
        if (keys_[emptied].first == kNone && findKey(surface, packed, run) == kNone) {
            // The old region has no sprite left: its key becomes the new region's, so that a
            // picture shown at ever new regions keeps as many keys as it shows at once.
            keys_[emptied] = KeyState{surface, packed, run, entry, entry, kNone};
            nextOfKey_[entry] = kNone;
            reindex();
        } else {
            link(entry);
        }
        markShown(entry);
        return e.sprite;
    }
    return nullptr;
}

void SpriteKeyTable::hideAll() {
    // A key's cursor moves only through its shown entries (one that lost an entry to a loan
    // without showing any keeps its cursor on its first), so resetting their keys resets all.
    for (const uint32_t entry : shown_) {
        const SpriteKey& e = entries_[entry];
        e.sprite->setVisible(false);
        e.surface->zAssigned = 0;
        KeyState& key = keys_[keyOf_[entry]];
        key.cursor = key.first;
    }
    shown_.clear();
    ++repaint_;
}

void SpriteKeyTable::clear() {
    entries_.clear();
    nextOfKey_.clear();
    keyOf_.clear();
    shownIn_.clear();
    keys_.clear();
    slots_.clear();
    shown_.clear();
}

SpriteKeyTable& spriteKeyTable() {
    static SpriteKeyTable table;
    return table;
}
