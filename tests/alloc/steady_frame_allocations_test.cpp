// Zero heap allocations in every steady frame of every screen of the real game on the headless
// backend with the built assets: the title, the options and help pages, a level playing idle, a
// chain held, its particles in flight after the release, the pause menu and the result dialog.
// Each screen is reached through the touch path as a player would, given time to settle, and then
// every frame of a run is counted with the allocator counter (malloc itself, not only new).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "game/app/game_widget.h"
#include "game/effects/particles.h"
#include "game/host/app_delegate.h"
#include "game/host/game_host.h"
#include "game/profile/game_profile.h"
#include "game/scene/game_scene.h"
#include "game/scene/scene_private.h"
#include "tests/alloc/malloc_counter.h"
#include "tests/support/pictures.h"

namespace {

// Design pixels of the title menu's and the game's buttons.
const engine::Vec2 kStart{513, 294};
const engine::Vec2 kOptions{513, 404};
const engine::Vec2 kHelp{513, 514};
const engine::Vec2 kPause{939, 622};
// The first lesson's Skip under the board: no lesson holds the clock after it.
const engine::Vec2 kSkipLessons{856, 690};
constexpr int kCountedFrames = 120;
// A level's clock runs out within this many frames, which shows its result dialog.
constexpr int kLevelFrames = 45000;

class Game {
  public:
    Game() {
        engine::HeadlessOptions options;
        options.assetRoots = {testing_support::builtAssetDir()};
        platform_ = std::make_unique<engine::HeadlessPlatform>(options);
        platform_->launch(std::make_unique<AppDelegate>());
    }
    ~Game() { platform_->shutdown(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform_->step();
        }
    }
    void press(engine::Vec2 at) { platform_->touch(engine::TouchPhase::Began, at); }
    void move(engine::Vec2 at) { platform_->touch(engine::TouchPhase::Moved, at); }
    void release(engine::Vec2 at) { platform_->touch(engine::TouchPhase::Ended, at); }
    void tap(engine::Vec2 at) {
        press(at);
        frames(3);
        release(at);
        frames(3);
    }
    GameScene* scene() const { return w != nullptr ? w->gameScene() : nullptr; }

    // Start, the lessons skipped, the board settled: the counted frames start 690 frames after
    // Start, after the move check's first possible move (10 s after the level came, whose
    // picture is made then) and before its next.
    void startLevel() {
        frames(10);
        tap(kStart);
        frames(300);
        tap(kSkipLessons);
        frames(374);
    }

    // Presses and drags through the three cells of a move the board offers; the finger stays.
    bool holdChain() {
        GameScene* s = scene();
        if (s == nullptr || !s->checkAvailableMoves()) {
            return false;
        }
        // The three cells in chain order: the middle one touches both others.
        QPoint cells[] = {s->moveCell1, s->moveCell2, s->moveCell3};
        const auto touches = [](const QPoint& a, const QPoint& b) {
            return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1;
        };
        if (!touches(cells[1], cells[0]) || !touches(cells[1], cells[2])) {
            std::swap(cells[0], cells[1]);
        }
        if (!touches(cells[1], cells[0]) || !touches(cells[1], cells[2])) {
            std::swap(cells[1], cells[2]);
        }
        press(centre(cells[0]));
        frames(3);
        for (int i = 1; i < 3; ++i) {
            move(centre(cells[i]));
            frames(3);
        }
        last_ = centre(cells[2]);
        return s->d->chain.size() == 3;
    }
    void releaseChain() { release(last_); }

    // The most allocations of any one of n frames.
    size_t mostAllocationsPerFrame(int n) {
        size_t most = 0;
        for (int i = 0; i < n; ++i) {
            malloc_counter::start();
            platform_->step();
            most = std::max(most, malloc_counter::stop());
        }
        return most;
    }

  private:
    engine::Vec2 centre(const QPoint& cell) const {
        const GameScene* s = scene();
        return {static_cast<float>(s->columnX[cell.x()] + 28),
                static_cast<float>(s->rowY[cell.y()] + 28)};
    }

    std::unique_ptr<engine::HeadlessPlatform> platform_;
    engine::Vec2 last_;
};

struct Screen {
    const char* name;
    // Reaches the screen and lets it settle; false when the game did not get there.
    std::function<bool(Game&)> reach;
    int counted = kCountedFrames;
};

const Screen kScreens[] = {
    {"title",
     [](Game& g) {
         g.frames(60);
         return true;
     }},
    {"options",
     [](Game& g) {
         g.frames(10);
         g.tap(kOptions);
         g.frames(60);
         return true;
     }},
    {"help",
     [](Game& g) {
         g.frames(10);
         g.tap(kHelp);
         g.frames(60);
         return true;
     }},
    {"play_idle",
     [](Game& g) {
         g.startLevel();
         return gameProfile != nullptr && gameProfile->inGame;
     }},
    {"chain_held",
     [](Game& g) {
         g.startLevel();
         const bool held = g.holdChain();
         g.frames(30);
         return held;
     }},
    // The release makes the popups and emitters; the frames after it, with the sparkles flying
    // and the pictures falling, reuse what they hold.
    {"particles_in_flight",
     [](Game& g) {
         g.startLevel();
         const bool held = g.holdChain();
         g.releaseChain();
         g.frames(3);
         return held && !partControl->emitters.empty();
     },
     30},
    {"pause",
     [](Game& g) {
         g.startLevel();
         g.tap(kPause);
         g.frames(60);
         return gameProfile->paused;
     }},
    {"result_dialog",
     [](Game& g) {
         g.startLevel();
         for (int i = 0; i < kLevelFrames && !g.scene()->resultsShown; i += 100) {
             g.frames(100);
         }
         g.frames(120);
         return g.scene()->resultsShown != 0;
     }},
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

class SteadyFrames : public ::testing::TestWithParam<Screen> {};

TEST_P(SteadyFrames, AllocateNothing) {
    Game game;
    ASSERT_TRUE(GetParam().reach(game)) << "the game did not reach the screen";
    EXPECT_EQ(game.mostAllocationsPerFrame(GetParam().counted), 0u);
}

INSTANTIATE_TEST_SUITE_P(Screens, SteadyFrames, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// The counter sees allocations that bypass operator new, so a zero above means something.
TEST(MallocCounter, CountsCAllocations) {
    malloc_counter::start();
    void* volatile p = std::malloc(24);
    const size_t counted = malloc_counter::stop();
    std::free(p);
    EXPECT_EQ(counted, 1u);
}

}  // namespace
