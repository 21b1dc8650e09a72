// Restarting a level again and again holds its memory: the pictures decoded and the renderer's
// atlas pages after twenty returns to the title and Start are those after the first.
#include <gtest/gtest.h>

#include "engine/core/texture_cache.h"
#include "tests/e2e/level_restarts.h"
#include "tests/support/missing_backend.h"

namespace {

TEST(MemoryFlat, TwentyLevelRestartsDecodeNoPictureAndAddNoAtlasPage) {
    e2e::LevelRestarts game;
    if (!game.ready()) {
        SKIP_OR_FAIL_WITHOUT_BACKEND("no offscreen GL: " << game.why());
    }
    game.restartOnce();
    // What the game decodes ahead is part of the first figure.
    engine::TextureCache::shared().finishDecodingAhead();
    const engine::TextureCache::Counts first = engine::TextureCache::shared().counts();
    const int firstPages = game.renderer().lastFrame().atlasPages;
    ASSERT_GT(first.pictures, 0);
    ASSERT_GT(firstPages, 0);
    for (int restart = 2; restart <= 20; ++restart) {
        game.restartOnce();
        const engine::TextureCache::Counts now = engine::TextureCache::shared().counts();
        ASSERT_EQ(now.pictures, first.pictures) << "pictures decoded by restart " << restart;
        ASSERT_EQ(now.decodedBytes, first.decodedBytes) << "bytes decoded by restart " << restart;
        ASSERT_EQ(game.renderer().lastFrame().atlasPages, firstPages)
            << "atlas pages after restart " << restart;
    }
}

}  // namespace
