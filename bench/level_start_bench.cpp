// The work of the frames around a level start: the real game with the built assets, drawn by the
// GL renderer on llvmpipe after every frame, taps Start on the title screen, plays a little and
// goes back to the title, twenty times. Prints the longest frame (the game's frame and the draw)
// of the first start, whose pictures are new, and of the later ones, against the goal of 8 ms,
// with the pictures decoded and the atlas pages after each.
// Then, in a process of its own (`--undecoded`) where no picture is decoded ahead, level starts
// whose pictures are decoded inside their frames: Start again and again until each of the four
// level backgrounds (chosen at random per start) has been shown once, each such start with its
// longest frame against the same goal: the worst a device that has not finished decoding ahead
// sees. Exits with status 1 when a start misses the goal, 77 without offscreen GL.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "bench/own_process.h"
#include "engine/core/texture.h"
#include "engine/core/texture_cache.h"
#include "game/app/game_widget.h"
#include "game/display/game_background.h"
#include "game/host/game_host.h"
#include "game/media/surface.h"
#include "game/scene/game_scene.h"
#include "tests/e2e/level_restarts.h"

namespace {

constexpr int kRestarts = 20;
// Enough starts that each background has come up (a quarter's chance at each).
constexpr int kMostUndecodedStarts = 60;
constexpr double kGoalMs = 8.0;
constexpr int kTitleSecond = 60;  // frames

int picturesDecoded() {
    return engine::TextureCache::shared().counts().pictures;
}

// The picture of the background the last level started with; 0 before the first.
uint64_t lastBackground() {
    const SDL_Surface* surface = w != nullptr ? w->gameScene()->background.image() : nullptr;
    return surface != nullptr && surface->texture ? surface->texture->id() : 0;
}

// Level starts with pictures decoded ahead at launch; the exit status.
int decodedAhead() {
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

// Level starts that decode their pictures in their own frames, up to the first start with each
// background; the exit status.
int undecoded() {
    engine::TextureCache::shared().setDecodingAhead(false);
    e2e::LevelRestarts game;
    if (!game.ready()) {
        std::fprintf(stderr, "level_start_bench: no offscreen GL: %s\n", game.why().c_str());
        return 77;
    }
    std::printf("pictures decoded inside the frames that first show them (none ahead):\n");
    std::set<uint64_t> backgrounds;
    double worst = 0;
    const auto all = static_cast<size_t>(GameBackground::kLevelBackgrounds);
    for (int start = 1; start <= kMostUndecodedStarts && backgrounds.size() < all; ++start) {
        // A second more on the title now and then, so that the random choice of background
        // gets seeds the fixed rhythm of the starts would never give it.
        game.stayOnTitle(start % 3 == 0 ? kTitleSecond : 0);
        const int before = picturesDecoded();
        const double longest = game.restartOnce();
        if (!backgrounds.insert(lastBackground()).second) {
            continue;
        }
        worst = std::max(worst, longest);
        std::printf(
            "  start %2d, the first with background %zu of %zu: longest frame %6.2f ms "
            "(goal <= %.0f ms)%s; %d pictures decoded in it\n",
            start, backgrounds.size(), all, longest, kGoalMs, longest <= kGoalMs ? "" : " OVER",
            picturesDecoded() - before);
    }
    if (backgrounds.size() < all) {
        std::printf("only %zu of the %zu backgrounds came up in %d starts\n", backgrounds.size(),
                    all, kMostUndecodedStarts);
        return 1;
    }
    std::printf("first level start of each background, longest frame: %.2f ms (goal <= %.0f ms)\n",
                worst, kGoalMs);
    return worst <= kGoalMs ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--undecoded") == 0) {
        return undecoded();
    }
    const int ahead = decodedAhead();
    if (ahead == 77) {
        return ahead;
    }
    std::fflush(stdout);
    const int fresh = runInOwnProcess(argv[0], "--undecoded", "undecoded");
    return ahead != 0 ? ahead : fresh;
}
