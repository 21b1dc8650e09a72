// The work of the frames around a level start: the real game with the built assets, drawn by the
// GL renderer on llvmpipe after every frame, taps Start on the title screen, plays a little and
// goes back to the title, twenty times. Prints the longest frame (the game's frame and the draw)
// of the first start, whose pictures are new, and of the later ones, against the goal of 8 ms,
// with the pictures decoded and the atlas pages after each. Exits with status 1 when a start
// misses the goal, 77 without offscreen GL.
#include <algorithm>
#include <cstdio>

#include "engine/core/texture_cache.h"
#include "tests/e2e/level_restarts.h"

namespace {

constexpr int kRestarts = 20;
constexpr double kGoalMs = 8.0;

}  // namespace

int main() {
    e2e::LevelRestarts game;
    if (!game.ready()) {
        std::fprintf(stderr, "level_start_bench: no offscreen GL: %s\n", game.why().c_str());
        return 77;
    }
    double worstLater = 0;
    double first = 0;
    for (int restart = 1; restart <= kRestarts; ++restart) {
        const double longest = game.restartOnce();
        const engine::TextureCache::Counts counts = engine::TextureCache::shared().counts();
        std::printf(
            "start %2d: longest frame %6.2f ms; %d pictures decoded (%.1f MB), %d atlas "
            "pages\n",
            restart, longest, counts.pictures, counts.decodedBytes / 1048576.0,
            game.renderer().lastFrame().atlasPages);
        if (restart == 1) {
            first = longest;
        } else {
            worstLater = std::max(worstLater, longest);
        }
    }
    std::printf(
        "level start, longest frame: first %.2f ms, later starts %.2f ms (goal <= %.0f ms)\n",
        first, worstLater, kGoalMs);
    return first <= kGoalMs && worstLater <= kGoalMs ? 0 : 1;
}
