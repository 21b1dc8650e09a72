// How repaints reuse sprites and order them: batch sprites reused per source region in creation
// order, one re-pointed sprite per single-sprite surface, one depth per surface per repaint, and
// an unbounded key table. A randomized run is checked against a plain model of the reuse rule.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/sprite.h"
#include "game/media/surface.h"
#include "game/media/text.h"
#include "tests/game/media/media_fixture.h"

namespace {

class RepaintTest : public MediaFixture {};

const SDL_Rect kRegion{0, 0, 8, 8};

void blitAt(SDL_Surface* surface, const SDL_Rect& region, int16_t x, int16_t y) {
    const SDL_Rect at{x, y, 0, 0};
    ASSERT_EQ(SDL_BlitSurface(surface, &region, nullptr, &at), 0);
}

TEST_F(RepaintTest, BatchRegionDrawnThreeTimesThenOnceReusesTheFirstSprite) {
    SDL_Surface* items = load("items.png", 32, 32, true);
    ASSERT_NE(items, nullptr);
    hideAllSprites();
    std::vector<engine::Sprite*> made;
    for (int16_t i = 0; i < 3; ++i) {
        blitAt(items, kRegion, 100 * i, 0);
        made.push_back(items->sprite);
    }
    EXPECT_EQ(std::set<engine::Sprite*>(made.begin(), made.end()).size(), 3u);
    EXPECT_EQ(quads().size(), 3u);

    hideAllSprites();
    blitAt(items, kRegion, 500, 40);
    EXPECT_EQ(items->sprite, made[0]);
    const auto shown = quads();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].node, made[0]);
    EXPECT_FLOAT_EQ(screenRectOf(shown[0]).left, 500.0f);
    for (engine::Sprite* other : {made[1], made[2]}) {
        EXPECT_FALSE(other->isVisible());
    }
    EXPECT_EQ(items->batchNode->children().size(), 3u);
}

// A repaint leaves visible exactly the sprites its own blits showed: one shown in the previous
// repaint and not drawn in this one is hidden, one not shown for several repaints stays hidden.
TEST_F(RepaintTest, ARepaintShowsOnlyTheSpritesItsBlitsShowed) {
    constexpr int kSingle = 3;  // the single-sprite surface; 0 to 2 are regions of a batch surface
    const SDL_Rect regions[] = {{0, 0, 8, 8}, {8, 0, 8, 8}, {0, 8, 8, 8}, {0, 0, 16, 16}};
    struct Case {
        const char* name;
        std::vector<std::vector<int>> repaints;  // what each repaint blits
    };
    const Case cases[] = {
        {"shown in the previous repaint, not drawn in this one", {{0, 1, 2, kSingle}, {0}}},
        {"not drawn for several repaints", {{0, 1, 2, kSingle}, {0}, {1}, {}, {1}}},
        {"drawn again after repaints without it", {{0, 1, 2, kSingle}, {}, {}, {2, kSingle}}},
        {"drawn twice in one repaint", {{0, 0, kSingle, kSingle}, {0}, {kSingle}}},
        {"a new region while others rest", {{0, kSingle}, {1}, {2}, {0, 1, 2}}},
    };
    int picture = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "shown" + std::to_string(picture++) + ".png";
        SDL_Surface* batch = load(name, 32, 32, true);
        SDL_Surface* single = IMG_Load(name.c_str(), false, 1, 0);
        ASSERT_NE(batch, nullptr);
        ASSERT_NE(single, nullptr);
        std::set<engine::Sprite*> made;
        for (size_t r = 0; r < c.repaints.size(); ++r) {
            SCOPED_TRACE("repaint " + std::to_string(r));
            hideAllSprites();
            std::set<const engine::Node*> drawn;
            int16_t x = 0;
            for (const int blit : c.repaints[r]) {
                SDL_Surface* surface = blit == kSingle ? single : batch;
                blitAt(surface, regions[blit], x, 0);
                x = static_cast<int16_t>(x + 40);
                drawn.insert(surface->sprite);
                made.insert(surface->sprite);
            }
            std::set<const engine::Node*> visible;
            for (const engine::DrawCommand& quad : quads()) {
                visible.insert(quad.node);
            }
            EXPECT_EQ(visible, drawn);
            for (engine::Sprite* sprite : made) {
                EXPECT_EQ(sprite->isVisible(), drawn.count(sprite) == 1);
            }
        }
    }
}

TEST_F(RepaintTest, BatchSpritesDrawInCreationOrderWhateverTheBlitOrder) {
    SDL_Surface* items = load("order.png", 32, 32, true);
    ASSERT_NE(items, nullptr);
    const SDL_Rect first{0, 0, 8, 8};
    const SDL_Rect second{8, 0, 8, 8};
    hideAllSprites();
    blitAt(items, first, 0, 0);
    engine::Sprite* firstSprite = items->sprite;
    blitAt(items, second, 100, 0);
    engine::Sprite* secondSprite = items->sprite;

    hideAllSprites();
    blitAt(items, second, 100, 0);
    blitAt(items, first, 0, 0);
    const auto shown = quads();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].node, firstSprite);
    EXPECT_EQ(shown[1].node, secondSprite);
}

TEST_F(RepaintTest, SingleSpriteSurfaceShowsOnceAtItsLastBlit) {
    SDL_Surface* logo = load("logo.png", 40, 20, false);
    ASSERT_NE(logo, nullptr);
    hideAllSprites();
    blitAt(logo, SDL_Rect{0, 0, 40, 20}, 10, 10);
    engine::Sprite* sprite = logo->sprite;
    blitAt(logo, SDL_Rect{0, 0, 20, 20}, 300, 200);
    EXPECT_EQ(logo->sprite, sprite);
    const auto shown = quads();
    ASSERT_EQ(shown.size(), 1u);
    const ScreenRect r = screenRectOf(shown[0]);
    EXPECT_FLOAT_EQ(r.left, 300.0f);
    EXPECT_FLOAT_EQ(r.bottom, 768.0f - 200.0f - 20.0f);
    EXPECT_FLOAT_EQ(shown[0].source.width, 20.0f);
}

TEST_F(RepaintTest, SurfaceTakesItsDepthAtItsFirstBlitOfEachRepaint) {
    SDL_Surface* a = load("a.png", 16, 16, true);
    SDL_Surface* b = load("b.png", 16, 16, false);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    hideAllSprites();
    blitAt(a, kRegion, 0, 0);
    blitAt(b, SDL_Rect{0, 0, 16, 16}, 50, 0);
    blitAt(a, kRegion, 100, 0);
    EXPECT_EQ(currentZorder, 2);
    auto shown = quads();
    ASSERT_EQ(shown.size(), 3u);
    // Both pictures of A lie under B.
    EXPECT_EQ(shown[0].node->parent(), a->batchNode);
    EXPECT_EQ(shown[1].node->parent(), a->batchNode);
    EXPECT_EQ(shown[2].node, b->sprite);

    // The next repaint hands out depths afresh.
    hideAllSprites();
    blitAt(b, SDL_Rect{0, 0, 16, 16}, 50, 0);
    blitAt(a, kRegion, 0, 0);
    shown = quads();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].node, b->sprite);
    EXPECT_EQ(shown[1].node->parent(), a->batchNode);
}

// A batch surface whose depth is renewed within a repaint (as a popup of an item picture does,
// or a screen drawn over the board) shows its later sprites at the fresh depth while the ones it
// showed before keep theirs: the board's items stay under what was drawn over them.
TEST_F(RepaintTest, RenewedBatchDepthLiftsOnlyTheLaterSprites) {
    SDL_Surface* items = load("renew_items.png", 16, 16, true);
    SDL_Surface* panel = load("renew_panel.png", 64, 64, false);
    ASSERT_NE(items, nullptr);
    ASSERT_NE(panel, nullptr);
    const SDL_Rect whole{0, 0, 64, 64};
    std::vector<const engine::Node*> firstRepaint;
    for (int repaint = 0; repaint < 2; ++repaint) {
        SCOPED_TRACE(repaint);
        hideAllSprites();
        blitAt(items, kRegion, 0, 0);
        blitAt(items, kRegion, 20, 0);
        blitAt(panel, whole, 0, 0);
        SDL_DrawString(0, 0, 100, 20, "1", 0, 0, 12, SDL_Color{255, 255, 255, 0});
        items->zAssigned = 0;  // what QPixmap::resetZOrderFlag does
        blitAt(items, kRegion, 40, 0);
        // Renewed again with nothing drawn since: the same run goes on.
        items->zAssigned = 0;
        blitAt(items, kRegion, 60, 0);

        const auto shown = quads();
        ASSERT_EQ(shown.size(), 5u);
        const float lefts[] = {0, 20, 0, 40, 60};
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_FLOAT_EQ(screenRectOf(shown[i]).left, lefts[i]) << i;
        }
        EXPECT_EQ(shown[0].node->parent(), items->batchNode);
        EXPECT_EQ(shown[1].node->parent(), items->batchNode);
        EXPECT_EQ(shown[2].node, panel->sprite);
        EXPECT_NE(shown[3].node->parent(), items->batchNode);
        EXPECT_EQ(shown[4].node->parent(), shown[3].node->parent());
        // The second repaint reuses what the first made.
        std::vector<const engine::Node*> nodes;
        for (const auto& quad : shown) {
            nodes.push_back(quad.node);
        }
        if (repaint == 0) {
            firstRepaint = nodes;
        } else {
            EXPECT_EQ(nodes, firstRepaint);
        }
        EXPECT_EQ(currentZorder, 5);
    }
}

TEST_F(RepaintTest, RepaintThatDrawsNothingLeavesTheScreenEmpty) {
    SDL_Surface* a = load("empty_a.png", 16, 16, true);
    SDL_Surface* b = load("empty_b.png", 16, 16, false);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    hideAllSprites();
    blitAt(a, kRegion, 0, 0);
    blitAt(a, kRegion, 20, 0);
    blitAt(b, SDL_Rect{0, 0, 16, 16}, 50, 0);
    SDL_DrawString(0, 0, 100, 20, "score", 0, 0, 12, SDL_Color{255, 255, 255, 0});
    ASSERT_FALSE(visible().empty());

    hideAllSprites();
    EXPECT_TRUE(visible().empty());
    EXPECT_EQ(currentZorder, 0);
}

TEST_F(RepaintTest, KeyTableHoldsMoreThanFiveThousandSprites) {
    constexpr int kColumns = 100;
    constexpr int kRows = 60;
    SDL_Surface* sheet = load("sheet.png", kColumns, kRows, true);
    ASSERT_NE(sheet, nullptr);
    std::vector<engine::Sprite*> first;
    for (int repaint = 0; repaint < 2; ++repaint) {
        hideAllSprites();
        for (int i = 0; i < kColumns * kRows; ++i) {
            const SDL_Rect texel{static_cast<int16_t>(i % kColumns),
                                 static_cast<int16_t>(i / kColumns), 1, 1};
            blitAt(sheet, texel, static_cast<int16_t>(i % 1000), static_cast<int16_t>(i / 1000));
            if (repaint == 0) {
                first.push_back(sheet->sprite);
            } else {
                ASSERT_EQ(sheet->sprite, first[i]) << "texel " << i;
            }
        }
        EXPECT_EQ(quads().size(), static_cast<size_t>(kColumns * kRows));
    }
    EXPECT_EQ(std::set<engine::Sprite*>(first.begin(), first.end()).size(), first.size());
    EXPECT_EQ(sheet->batchNode->children().size(), static_cast<size_t>(kColumns * kRows));
}

// The reuse rule as a plain scan over every sprite ever made: a batch blit takes the first
// hidden entry with the same surface and region, else the first entry of the surface that no
// blit showed in the previous repaint (which moves to the region), else appends one.
class ReuseModel {
  public:
    // Returns the index of the entry the blit uses and whether it is new.
    std::pair<size_t, bool> blit(const SDL_Surface* surface, const SDL_Rect& region) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (e.surface == surface && e.region == region && !e.shown) {
                e.shown = true;
                return {i, false};
            }
        }
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (e.surface == surface && e.stale && !e.shown) {
                e.region = region;
                e.stale = false;
                e.shown = true;
                return {i, false};
            }
        }
        entries_.push_back(Entry{surface, region, true, false});
        return {entries_.size() - 1, true};
    }
    void hideAll() {
        for (Entry& e : entries_) {
            e.stale = !e.shown;
            e.shown = false;
        }
    }
    size_t shownCount() const {
        size_t n = 0;
        for (const Entry& e : entries_) {
            n += e.shown ? 1 : 0;
        }
        return n;
    }

  private:
    struct Entry {
        const SDL_Surface* surface;
        SDL_Rect region;
        bool shown;
        bool stale;  // shown by no blit of the previous repaint
    };
    std::vector<Entry> entries_;
};

TEST_F(RepaintTest, ReuseMatchesALinearScanOverRandomRepaints) {
    // Many batch surfaces of one picture share regions but never sprites; a single-sprite
    // surface in between must not disturb them. Regions a surface stops showing lend their
    // sprites to its new ones.
    constexpr int kBatches = 24;
    headless.addPicture("model.png", 32, 32);
    std::vector<SDL_Surface*> batches;
    for (int i = 0; i < kBatches; ++i) {
        batches.push_back(IMG_Load("model.png", true, 5, 0));
        ASSERT_NE(batches.back(), nullptr);
    }
    SDL_Surface* single = IMG_Load("model.png", false, 1, 0);
    ASSERT_NE(single, nullptr);
    const SDL_Rect regions[] = {{0, 0, 8, 8}, {8, 0, 8, 8}, {0, 8, 8, 8}, {0, 0, 8, 16}};

    std::mt19937 random(20240611u);
    ReuseModel model;
    std::map<size_t, engine::Sprite*> spriteOfEntry;
    std::set<engine::Sprite*> seen;
    bool singleShown = false;
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        // Most steps are repaints; some keep drawing onto the previous picture.
        if (random() % 5 != 0) {
            hideAllSprites();
            model.hideAll();
            singleShown = false;
        }
        const int blits = static_cast<int>(random() % 30);
        for (int i = 0; i < blits; ++i) {
            if (random() % 6 == 0) {
                blitAt(single, regions[random() % 4], 0, 0);
                singleShown = true;
                continue;
            }
            SDL_Surface* surface = batches[random() % kBatches];
            const SDL_Rect& region = regions[random() % 4];
            blitAt(surface, region, static_cast<int16_t>(random() % 900),
                   static_cast<int16_t>(random() % 700));
            const auto [entry, isNew] = model.blit(surface, region);
            if (isNew) {
                ASSERT_TRUE(seen.insert(surface->sprite).second) << "a new sprite was expected";
                spriteOfEntry[entry] = surface->sprite;
            } else {
                ASSERT_EQ(surface->sprite, spriteOfEntry[entry]);
            }
        }
        ASSERT_EQ(quads().size(), model.shownCount() + (singleShown ? 1 : 0));
    }
}

}  // namespace
