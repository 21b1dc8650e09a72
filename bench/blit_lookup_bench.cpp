// The batch sprite lookup of the surface compositor against the linear scan over the key table
// that it replaces: 2000 blits per repaint against a table of 5000 sprites. After the run it prints
// how many times faster the lookup is and how many heap allocations a steady repaint makes (the
// whole blit path, counted by the replaced global operator new), and fails when the lookup is not
// at least 20 times faster or a steady repaint allocates.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/host/main_layer.h"
#include "game/media/sprite_keys.h"
#include "game/media/surface.h"

namespace {

bool countingAllocations = false;
size_t allocationCount = 0;

}  // namespace

// Kept out of line: inlined into callers, GCC takes the free() below for a mismatch.
__attribute__((noinline)) void* operator new(size_t size) {
    if (countingAllocations) {
        ++allocationCount;
    }
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kSurfaces = 10;
constexpr int kRegionsPerSurface = 500;  // 10 x 500 = 5000 key entries
constexpr int kBlitsPerSurface = 200;    // 10 x 200 = 2000 blits per repaint
constexpr double kRequiredSpeedup = 20.0;

struct Blit {
    SDL_Surface* surface;
    SDL_Rect region;
    SDL_Rect at;
};

SDL_Rect regionOf(int index) {
    return SDL_Rect{static_cast<int16_t>(index % 50 * 8), static_cast<int16_t>(index / 50 * 8), 8,
                    8};
}

// A batch surface over an in-memory texture, as IMG_Load would make it from a file.
SDL_Surface* makeBatchSurface() {
    auto* surface = new SDL_Surface;
    surface->format = &pixFormat;
    surface->w = 400;
    surface->h = 80;
    surface->clip_rect = SDL_Rect{0, 0, 400, 80};
    surface->texture = std::make_shared<engine::Texture>(
        engine::Image{400, 80, std::vector<uint8_t>(400 * 80 * 4, 255)});
    surface->singleSprite = 0;
    surface->batchCapacity = kRegionsPerSurface;
    return surface;
}

// A headless engine with a published main layer whose key table holds 5000 batch sprites, and
// the 2000 blits of the steady repaint.
class Stage {
  public:
    Stage() : platform_(engine::HeadlessOptions{}) {
        auto scene = std::make_unique<engine::Scene>();
        MainLayer::setInstance(scene->add(MainLayer::create()));
        setDesignSize(1024, 768);
        platform_.engine().runScene(std::move(scene));

        hideAllSprites();
        for (int s = 0; s < kSurfaces; ++s) {
            SDL_Surface* surface = makeBatchSurface();
            for (int r = 0; r < kRegionsPerSurface; ++r) {
                const SDL_Rect region = regionOf(r);
                SDL_BlitSurface(surface, &region, nullptr, nullptr);
            }
            // Regions spread over the whole range of the surface's entries.
            for (int k = 0; k < kBlitsPerSurface; ++k) {
                const int r = k * 7 % kRegionsPerSurface;
                blits_.push_back(Blit{
                    surface, regionOf(r),
                    SDL_Rect{static_cast<int16_t>(k * 5), static_cast<int16_t>(s * 70), 0, 0}});
            }
        }
    }
    ~Stage() { MainLayer::setInstance(nullptr); }

    const std::vector<Blit>& blits() const { return blits_; }

    void repaint() const {
        hideAllSprites();
        for (const Blit& b : blits_) {
            SDL_BlitSurface(b.surface, &b.region, nullptr, &b.at);
        }
    }

  private:
    engine::HeadlessPlatform platform_;
    std::vector<Blit> blits_;
};

Stage& stage() {
    static Stage s;
    return s;
}

// Both lookups are timed with the hiding that starts each repaint, as a repaint pays for it.

// The lookup the compositor uses: the key's cursor.
void BM_KeyTableLookup(benchmark::State& state) {
    SpriteKeyTable& table = spriteKeyTable();
    const std::vector<Blit>& blits = stage().blits();
    for (auto _ : state) {
        table.hideAll();
        for (const Blit& b : blits) {
            engine::Sprite* sprite = table.takeHidden(b.surface, b.region);
            sprite->setVisible(true);
            benchmark::DoNotOptimize(sprite);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(blits.size()));
}

// The original rule: scan the table from the first entry for a hidden sprite of the same surface
// and region.
void BM_LinearScan(benchmark::State& state) {
    SpriteKeyTable& table = spriteKeyTable();
    const std::vector<Blit>& blits = stage().blits();
    for (auto _ : state) {
        table.hideAll();
        for (const Blit& b : blits) {
            engine::Sprite* sprite = nullptr;
            const std::vector<SpriteKey>& entries = table.entries();
            for (uint32_t i = 0; i < entries.size(); ++i) {
                const SpriteKey& entry = entries[i];
                if (entry.surface == b.surface && entry.rect == b.region &&
                    !entry.sprite->isVisible()) {
                    sprite = entry.sprite;
                    table.showAgain(i);  // so that the next hiding finds it
                    break;
                }
            }
            sprite->setVisible(true);
            benchmark::DoNotOptimize(sprite);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(blits.size()));
}

// The whole steady repaint: hideAllSprites and 2000 blits through SDL_BlitSurface.
void BM_SteadyRepaint(benchmark::State& state) {
    const Stage& s = stage();
    for (auto _ : state) {
        s.repaint();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(s.blits().size()));
}

BENCHMARK(BM_KeyTableLookup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinearScan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteadyRepaint)->Unit(benchmark::kMicrosecond);

// Shows the console report and keeps the time per iteration of each benchmark.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                times[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
    }
    std::map<std::string, double> times;
};

size_t allocationsOfSteadyRepaint() {
    const Stage& s = stage();
    s.repaint();  // the first repaint of these blits settles every sprite
    allocationCount = 0;
    countingAllocations = true;
    s.repaint();
    countingAllocations = false;
    return allocationCount;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    std::printf("key table: %zu entries, %zu blits per repaint\n",
                spriteKeyTable().entries().size(), stage().blits().size());
    const size_t allocations = allocationsOfSteadyRepaint();

    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool ok = true;
    const auto lookup = reporter.times.find("BM_KeyTableLookup");
    const auto scan = reporter.times.find("BM_LinearScan");
    if (lookup != reporter.times.end() && scan != reporter.times.end()) {
        const double speedup = scan->second / lookup->second;
        std::printf("lookup speed-up over the linear scan: %.1fx (at least %.0fx required)\n",
                    speedup, kRequiredSpeedup);
        ok = speedup >= kRequiredSpeedup;
    }
    std::printf("heap allocations of a steady repaint: %zu (0 required)\n", allocations);
    if (allocations != 0) {
        ok = false;
    }
    return ok ? 0 : 1;
}
