// The sprite key table: every engine sprite the surface compositor has made, keyed by its surface,
// the source rectangle it was made for and the depth run of the surface it belongs to. A batch blit
// reuses the first hidden sprite of its key in creation order. Within a repaint the sprites of one
// key are taken in creation order, so the first hidden one is always the one after the last taken:
// each key keeps that cursor, and a flat hash index finds the key, so a lookup costs the same
// however large the table grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/media/surface.h"

namespace engine {
class Sprite;
}

struct SpriteKey {
    SDL_Surface* surface = nullptr;
    SDL_Rect rect;
    engine::Sprite* sprite = nullptr;
    uint16_t run = 0;
};

class SpriteKeyTable {
  public:
    // The first hidden sprite made for (surface, rect) in that depth run, counted as shown from
    // now on; null when every sprite of that key is already shown in this repaint.
    engine::Sprite* takeHidden(const SDL_Surface* surface, const SDL_Rect& rect, uint16_t run = 0);
    // A sprite of the surface's depth run that was hidden through the whole previous repaint and
    // is still hidden, moved to the key (surface, rect) and counted as shown; null when there is
    // none. A region the surface no longer shows thus lends its sprite to a new one, so that a
    // picture drawn at ever new regions (a gauge) does not make a sprite for each.
    engine::Sprite* takeStale(SDL_Surface* surface, const SDL_Rect& rect, uint16_t run = 0);
    // Records a sprite just made for (surface, rect) in that depth run, counted as shown (the
    // blit that made it shows it); returns its entry.
    uint32_t append(SDL_Surface* surface, const SDL_Rect& rect, engine::Sprite* sprite,
                    uint16_t run = 0);
    // Counts the entry's sprite as shown in this repaint without a lookup: a single-sprite
    // surface's one sprite, re-pointed at each blit.
    void showAgain(uint32_t entry);
    // Begins a repaint: hides the sprites shown in the previous one (no other is visible), clears
    // their surfaces' zAssigned and makes their sprites available to takeHidden again. Costs what
    // the previous repaint showed, however many sprites the table holds.
    void hideAll();
    // Drops every entry (the sprites belong to a layer that is going away).
    void clear();

    // Entries in creation order.
    const std::vector<SpriteKey>& entries() const { return entries_; }

  private:
    static constexpr uint32_t kNone = UINT32_MAX;

    // One distinct (surface, rectangle): its entries form a chain in creation order through
    // nextOfKey_; cursor is the first entry not shown in this repaint (kNone: all are shown).
    struct KeyState {
        const SDL_Surface* surface;
        uint64_t rect;  // x, y, w, h packed as 16-bit fields
        uint16_t run;
        uint32_t first;
        uint32_t last;
        uint32_t cursor;
    };

    static uint64_t pack(const SDL_Rect& rect);
    static size_t hashOf(const SDL_Surface* surface, uint64_t rect, uint16_t run);
    // Index into keys_, or kNone.
    uint32_t findKey(const SDL_Surface* surface, uint64_t rect, uint16_t run) const;
    void index(uint32_t key);
    void growIndex();
    // Indexes every key again over the same slots (after a key changed its region).
    void reindex();
    // Puts the entry at the end of its (surface, rect, run) key's chain, making the key if new.
    void link(uint32_t entry);
    // Takes the entry out of its key's chain; returns the key.
    uint32_t unlink(uint32_t entry);
    // Counts the entry as shown in this repaint, once.
    void markShown(uint32_t entry);

    std::vector<SpriteKey> entries_;
    std::vector<uint32_t> nextOfKey_;  // per entry: the next entry of its key, or kNone
    std::vector<uint32_t> keyOf_;      // per entry: its key
    std::vector<uint32_t> shownIn_;    // per entry: the repaint that last showed it
    std::vector<KeyState> keys_;
    // Open addressing with linear probing over a power-of-two size: key index + 1, 0 when free.
    std::vector<uint32_t> slots_;
    // Entries shown in this repaint, each once: the only sprites the next hideAll must hide.
    std::vector<uint32_t> shown_;
    uint32_t repaint_ = 1;  // counts hideAll calls
};

// The one table of the surface compositor.
SpriteKeyTable& spriteKeyTable();
