// Loading surfaces (what a new surface holds, and a clear message for a picture that is missing or
// broken) and the main layer going away: no surface, key or label may keep a pointer into it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/core/text_label.h"
#include "game/host/main_layer.h"
#include "game/media/events.h"
#include "game/media/surface.h"
#include "game/media/text.h"
#include "tests/game/media/media_fixture.h"
#include "tests/support/headless_engine.h"
#include "tests/support/temp_dir.h"

namespace {

class LoadTest : public MediaFixture {};

// The two loads differ only in batching, so the loop checks what both share and the lines after it
// what the flag changes. No sprite exists yet: loading makes none, and the first blit has to.
TEST_F(LoadTest, NewSurfaceHoldsTheImageSizeAndTheLoaderSettings) {
    SDL_Surface* single = load("single.png", 48, 24, false);
    SDL_Surface* batched = load("batched.png", 48, 24, true);
    ASSERT_NE(single, nullptr);
    ASSERT_NE(batched, nullptr);
    for (SDL_Surface* s : {single, batched}) {
        EXPECT_EQ(s->w, 48);
        EXPECT_EQ(s->h, 24);
        EXPECT_EQ(s->clip_rect, (SDL_Rect{0, 0, 48, 24}));
        EXPECT_EQ(s->flags, kNoOpacityOverride);
        EXPECT_EQ(s->refcount, 1);
        ASSERT_NE(s->format, nullptr);
        EXPECT_EQ(s->format->BitsPerPixel, 32);
        EXPECT_EQ(s->sprite, nullptr);
        EXPECT_EQ(s->hasSprite, 0);
    }
    EXPECT_EQ(single->singleSprite, 1);
    EXPECT_EQ(batched->singleSprite, 0);
    // This is the capacity that load() passes for batched pictures.
    EXPECT_EQ(batched->batchCapacity, 5);
    // Compares the pointers: both surfaces share one format object, so neither may be treated as
    // its owner.
    EXPECT_EQ(single->format, batched->format);
}

TEST_F(LoadTest, MissingOrBrokenPictureGivesNullAndNamesTheFile) {
    // This file exists but cannot be decoded, which tests a different failure from the missing
    // one.
    ASSERT_TRUE(testing_support::writeFile(headless.assets().file("images/broken.png"),
                                           "this is not a picture"));
    for (const char* name : {"nowhere.png", "broken.png"}) {
        SCOPED_TRACE(name);
        std::vector<std::string> lines;
        // The sink writes into the local vector by reference, so it must not stay installed beyond
        // this loop pass.
        const engine::LogSink previous =
            engine::setLogSink([&](engine::LogPriority, const std::string&,
                                   const std::string& text) { lines.push_back(text); });
        SDL_Surface* surface = IMG_Load(name, true, 5, 0);
        // Put back straight after the load, before any check.
        engine::setLogSink(previous);
        EXPECT_EQ(surface, nullptr);
        bool named = false;
        for (const std::string& line : lines) {
            // One line containing the name is enough; the wording of the message is left free.
            named = named || line.find(name) != std::string::npos;
        }
        EXPECT_TRUE(named) << "no log line names " << name;
    }
}

// SDL_DisplayFormat returns the same surface with one more reference instead of a converted copy.
// SDL_Quit takes the count from 2 to 1, and further SDL_FreeSurface and SDL_Quit calls leave it
// there, so the screen surface can still be read afterwards.
TEST_F(LoadTest, RefcountGrowsWithDisplayFormatAndNeverDropsBelowOne) {
    SDL_Surface* screen = SDL_SetVideoMode(1024, 768, 32, 0);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(SDL_GetVideoSurface(), screen);
    EXPECT_EQ(SDL_DisplayFormat(screen), screen);
    EXPECT_EQ(screen->refcount, 2);
    SDL_Quit();
    EXPECT_EQ(screen->refcount, 1);
    SDL_FreeSurface(screen);
    SDL_Quit();
    EXPECT_EQ(screen->refcount, 1);
    SDL_FreeSurface(nullptr);
}

// A headless engine whose scene holds a published main layer, torn down by the test itself.
struct LayerWorld {
    // Both members are initialised before this body runs, so the engine already exists here. The
    // scene owns the layer and the engine takes over the scene; the layer member is only a
    // borrowed pointer.
    LayerWorld() {
        auto scene = std::make_unique<engine::Scene>();
        layer = scene->add(MainLayer::create());
        MainLayer::setInstance(layer);
        setDesignSize(1024, 768);
        headless->engine().runScene(std::move(scene));
    }
    // Destroys the engine, its scene and the layer, the way the app's exit does.
    void tearDown() { headless.reset(); }
    // Counts sprites and text labels alike. The subtraction relies on the fill being in the list,
    // since an empty list would wrap the unsigned size.
    size_t visibleCount() const {
        std::vector<engine::DrawCommand> out;
        engine::buildDrawList(*layer, out);
        return out.size() - 1;  // the layer's own fill
    }
    std::unique_ptr<testing_support::HeadlessEngine> headless =
        std::make_unique<testing_support::HeadlessEngine>();
    MainLayer* layer = nullptr;
};

// The surfaces outlive the engine that drew them. The test fills one layer, destroys it, checks
// that the surfaces forgot their nodes, then draws the same surfaces on a second layer without
// loading them again.
TEST(LayerTeardownTest, DestroyedLayerLeavesNoPointerBehindAndTheNextLayerWorks) {
    auto first = std::make_unique<LayerWorld>();
    first->headless->addPicture("teardown_single.png", 16, 16);
    first->headless->addPicture("teardown_batch.png", 16, 16);
    SDL_Surface* single = IMG_Load("teardown_single.png", false, 1, 0);
    SDL_Surface* batch = IMG_Load("teardown_batch.png", true, 5, 0);
    ASSERT_NE(single, nullptr);
    ASSERT_NE(batch, nullptr);
    hideAllSprites();
    SDL_BlitSurface(single, nullptr, nullptr, nullptr);
    SDL_BlitSurface(batch, nullptr, nullptr, nullptr);
    // The second blit of the batched picture adds another sprite, so the count is one single, two
    // batched and one label, 4 in all.
    SDL_BlitSurface(batch, nullptr, nullptr, nullptr);
    SDL_DrawString(0, 0, 100, 20, "before", 0, 0, 12, SDL_Color{});
    ASSERT_EQ(first->visibleCount(), 4u);

    first->tearDown();
    for (SDL_Surface* s : {single, batch}) {
        EXPECT_EQ(s->sprite, nullptr);
        EXPECT_EQ(s->batchNode, nullptr);
        EXPECT_EQ(s->hasSprite, 0);
    }

    // Everything the old layer held is gone: a repaint on a new layer must touch none of it.
    LayerWorld second;
    hideAllSprites();
    SDL_BlitSurface(batch, nullptr, nullptr, nullptr);
    SDL_BlitSurface(single, nullptr, nullptr, nullptr);
    SDL_DrawString(0, 0, 100, 20, "after", 0, 0, 12, SDL_Color{});
    // One batched sprite, one single sprite and one label; anything left over from the first layer
    // would raise the count.
    EXPECT_EQ(second.visibleCount(), 3u);
    // Checking the parent shows that the nodes hang on the new layer, which a test for non-null
    // pointers would not.
    EXPECT_EQ(batch->batchNode->parent(), second.layer);
    EXPECT_EQ(single->sprite->parent(), second.layer);
    second.tearDown();
}

}  // namespace
