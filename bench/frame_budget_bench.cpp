// The frame budget of the worst-case playfield, drawn with the real pictures: a full field of 12
// rows by 14 columns (the most 56-pixel cells that fit the 1024 x 768 screen between the counters
// and the targets), five targets, a chain of twelve being built, 40 popups and 2000 particles. In
// one run it prints the whole-frame game work (the engine frame with every game timer, and the
// renderer's CPU work through a GL that only counts: median and 99th percentile), the heap
// allocations of a steady frame (with a stack trace of each when there are any), the draw calls
// and GL time of that frame on the software rasterizer, and the time from launch to the first
// drawn frame. Exits with status 1 when a goal is missed. (burst_frame_bench times the released
// 16 x 16 chain.)
#include <execinfo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/bench_field.h"
#include "bench/noop_gl.h"
#include "engine/platform/headless_gl/offscreen_gl.h"
#include "engine/render/renderer.h"
#include "game/app/game_world.h"
#include "game/effects/particles.h"
#include "game/host/app_delegate.h"
#include "game/scene/game_scene.h"
#include "game/scene/scene_private.h"
#include "game/targets/target_control.h"
#include "tests/game/scene/full_field.h"
#include "tests/game/scene/scene_input.h"
#include "tests/support/headless_engine.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_dir.h"

namespace {

bool countingAllocations = false;
bool tracingAllocations = false;
size_t allocationCount = 0;
size_t tracedAllocations = 0;
constexpr size_t kTracedAllocations = 8;

// Counts (and when asked traces) one allocation, then takes it from malloc; null when it fails.
__attribute__((noinline)) void* countedMalloc(size_t size) {
    if (countingAllocations) {
        ++allocationCount;
        if (tracingAllocations && tracedAllocations < kTracedAllocations) {
            ++tracedAllocations;
            // backtrace_symbols_fd writes straight to the descriptor without allocating.
            void* frames[24];
            const int depth = backtrace(frames, 24);
            std::fprintf(stderr, "-- steady-frame allocation %zu (%zu bytes):\n", tracedAllocations,
                         size);
            backtrace_symbols_fd(frames, depth, STDERR_FILENO);
        }
    }
    return std::malloc(size ? size : 1);
}

}  // namespace

// Every plain and nothrow form is replaced, so that no allocation reaches a delete of another
// allocator (the sanitizers and Mesa's LLVM mix the forms). Kept out of line: inlined into
// callers, GCC takes the free() below for a mismatch.
__attribute__((noinline)) void* operator new(size_t size) {
    if (void* p = countedMalloc(size)) {
        return p;
    }
    throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](size_t size) {
    return operator new(size);
}
__attribute__((noinline)) void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return countedMalloc(size);
}
__attribute__((noinline)) void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return countedMalloc(size);
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete[](void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFieldRows = 12;     // 50 + 12 x 56 = 722 <= 768
constexpr int kFieldColumns = 14;  // 92 + 14 x 56 = 876, left of the targets
constexpr int kChainLength = 12;
constexpr int kPopups = 40;
constexpr int kEmitters = 20;
constexpr int kParticlesPerEmitter = 100;  // 20 x 100 = 2000 particles
constexpr int kWarmUpFrames = 200;
constexpr int kTimedFrames = 2000;
constexpr int kCountedFrames = 200;
constexpr int kGlFrames = 30;

constexpr double kFrameGoalMs = 0.5;
constexpr int kDrawCallGoal = 8;
constexpr double kLaunchGoalMs = 400.0;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Placeholder pictures for everything the playfield draws, so that every layer of the frame is
// really drawn (missing pictures would be skipped and flatter the figures).
// The pictures go to the "images" folder under root.
void addPictures(const std::string& root) {
    const auto picture = [&root](const std::string& name, int w, int h, uint32_t rgba) {
        testing_support::writeSolidPng(root + "/images/" + name, w, h, rgba);
    };
    const char* const items[] = {"item1.png",       "item2.png",       "item3.png",
                                 "item4.png",       "item5.png",       "item6.png",
                                 "item_jocker.png", "item_faller.png", "pause.png"};
    for (const char* name : items) {
        picture(name, 56, 56, 0xff8040ffu);
    }
    for (int i = 1; i <= ParticleEmitterPrivate::kShapeCount; ++i) {
        picture("flare" + std::to_string(i) + ".png", 16, 16, 0xffffc080u);
    }
    const char* const targets[] = {"base", "number", "faller",  "blue", "yellow",
                                   "red",  "green",  "magenta", "cyan"};
    for (const char* name : targets) {
        picture(std::string("target_") + name + "_on.png", 64, 64, 0x40c040ffu);
        picture(std::string("target_") + name + "_off.png", 64, 64, 0x406040ffu);
    }
    // Buttons, panels, tool and bonus icons, counters and the menu's pictures.
    const char* const others[] = {
        "selection.png",     "selection2.png",     "selection3.png",    "selection4.png",
        "selection5.png",    "bubble.png",         "balloon.png",       "bar.png",
        "clock.png",         "score.png",          "sco.png",           "heart.png",
        "panel.png",         "img64_base.png",     "con1.png",          "bar-bg.png",
        "bolt.png",          "bomb.png",           "button_cancel.png", "button_ok.png",
        "continue.png",      "counter-bar-bg.png", "counter-bar.png",   "cross.png",
        "help-back.png",     "help.png",           "item-bg.png",       "left.png",
        "logo.png",          "next.png",           "off.png",           "on.png",
        "options-back.png",  "options.png",        "panel-help.png",    "panel-menu.png",
        "panel-options.png", "power2.png",         "power3.png",        "power4.png",
        "power5.png",        "random.png",         "resume.png",        "right.png",
        "star-large.png",    "star.png",           "start.png",         "twins.png"};
    for (const char* name : others) {
        picture(name, 64, 64, 0x8080c0ffu);
    }
    picture("bg_menu.png", 1024, 768, 0x302010ffu);
    for (int i = 0; i < 4; ++i) {
        picture("bg" + std::to_string(i) + ".png", 1024, 768, 0x203040ffu);
    }
}

// The worst-case playfield over a headless engine with a published main layer.
class WorstCaseScene {
  public:
    WorstCaseScene() {
        // The game's own pictures and sounds, as a player has them.
        for (const char* folder : {"images", "sounds"}) {
            std::filesystem::create_directory_symlink(
                testing_support::builtAssetDir() + "/" + folder, headless_.assets().file(folder));
        }
        field_ = std::make_unique<BenchField>(headless_.engine());
        // Row 0 holds the chain's colour; below it the five other colours run diagonally, so
        // the field is full and nothing falls.
        layFullField(scene(), kFieldRows, kFieldColumns,
                     [](int r, int c) { return r == 0 ? 0 : 1 + (r + c) % 5; });
        buildChain();
        field_->addPopups(kPopups);
        addParticles();
        scene().enableTimers();
    }

    GameScene& scene() { return field_->scene(); }
    engine::Engine& engine() { return headless_.engine(); }
    size_t chainLength() const { return field_->chainLength(); }
    size_t particleCount() const { return field_->particleCount(); }

  private:
    // Presses on the first cell of row 0 and drags along it; the pointer stays down.
    void buildChain() {
        scene().inputBlocked = 0;
        pressCell(scene(), 0, 0);
        for (int c = 1; c < kChainLength; ++c) {
            dragCell(scene(), 0, c);
        }
    }

    // Endless emitters spread over the field, together keeping 2000 particles alive.
    void addParticles() {
        for (int i = 0; i < kEmitters; ++i) {
            auto* emitter =
                new ParticleEmitter(QRect(100 + (i % 5) * 130, 60 + (i / 5) * 150, 120, 120));
            emitter->setCount(kParticlesPerEmitter);
            emitter->setDuration(0);
            emitter->setCreator(
                new UniformParticleCreator(i % ParticleEmitterPrivate::kShapeCount));
            partControl->addEmitter(emitter);
        }
    }

    testing_support::HeadlessEngine headless_;
    std::unique_ptr<BenchField> field_;
};

struct FrameTimes {
    double medianMs = 0;
    double p99Ms = 0;
};

// Whole frames: the engine frame (every game timer) and the renderer's CPU work.
FrameTimes timeGameFrames(WorstCaseScene& stage) {
    auto renderer = engine::Renderer::create(noop_gl::loader(), engine::GlDialect::Gles2);
    if (renderer == nullptr) {
        return {1e9, 1e9};
    }
    engine::Engine& eng = stage.engine();
    std::vector<double> samples;
    samples.reserve(kTimedFrames);
    for (int i = 0; i < kTimedFrames + 2; ++i) {
        const Clock::time_point start = Clock::now();
        eng.frame(1.0f / 60.0f);
        renderer->drawFrame(*eng.runningScene(), *eng.view(), 1024, 768);
        // The first frames pack the atlas pages.
        if (i >= 2) {
            samples.push_back(msSince(start));
        }
    }
    return {percentile(samples, 0.5), percentile(samples, 0.99)};
}

// The most heap allocations any one of kCountedFrames steady frames makes; with trace, the first
// allocations are written to stderr with their stack traces. Many frames are counted because the
// slow step and the particle recycling do not run in every frame.
size_t allocationsOfSteadyFrames(GameScene& scene, bool trace) {
    size_t most = 0;
    tracingAllocations = trace;
    for (int i = 0; i < kCountedFrames; ++i) {
        allocationCount = 0;
        countingAllocations = true;
        scene.nextCycle();
        countingAllocations = false;
        most = std::max(most, allocationCount);
    }
    tracingAllocations = false;
    return most;
}

// The heap allocations of one frame that starts a score popup: a new effect allocates, so a count
// above zero shows that the counter sees the game's allocations.
size_t allocationsOfFrameWithNewPopup(GameScene& scene) {
    allocationCount = 0;
    countingAllocations = true;
    scene.createScorePopup(400, 400, 5, false);
    scene.nextCycle();
    countingAllocations = false;
    return allocationCount;
}

struct GlFigures {
    bool available = false;
    std::string why;
    int drawCalls = 0;
    int quads = 0;
    double medianMs = 0;
};

using GlFinish = void (*)();

GlFinish glFinishOf() {
    return reinterpret_cast<GlFinish>(engine::OffscreenGl::loader()("glFinish"));
}

// Draws the scene's node tree with the renderer on an offscreen llvmpipe context.
GlFigures measureGl(WorstCaseScene& stage) {
    GlFigures out;
    auto context = engine::OffscreenGl::create(1024, 768, &out.why);
    if (context == nullptr) {
        return out;
    }
    auto renderer =
        engine::Renderer::create(engine::OffscreenGl::loader(), engine::GlDialect::Gles2);
    if (renderer == nullptr) {
        out.why = "the renderer could not be created";
        return out;
    }
    const GlFinish finish = glFinishOf();
    engine::Engine& eng = stage.engine();
    std::vector<double> samples;
    for (int i = 0; i < kGlFrames + 2; ++i) {
        stage.scene().nextCycle();
        const Clock::time_point start = Clock::now();
        renderer->drawFrame(*eng.runningScene(), *eng.view(), context->width(), context->height());
        finish();
        // The first frames pack the atlas pages.
        if (i >= 2) {
            samples.push_back(msSince(start));
        }
    }
    out.available = true;
    out.drawCalls = renderer->lastFrame().drawCalls;
    out.quads = renderer->lastFrame().quads;
    out.medianMs = percentile(samples, 0.5);
    return out;
}

struct LaunchFigures {
    double launchMs = -1;   // engine, the game's launch and its first frame
    double contextMs = -1;  // the offscreen GL context
    double drawMs = -1;     // the renderer and its first draw, atlas packing included
    double totalMs() const { return launchMs + contextMs + drawMs; }
    bool available() const { return drawMs >= 0; }
};

// From nothing to the first frame on screen, in a child process so that the game starts from a
// clean slate as a launched program does, with the real pictures.
LaunchFigures launchToFirstFrame() {
    LaunchFigures out;
    int fds[2];
    if (pipe(fds) != 0) {
        return out;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        LaunchFigures figures;
        Clock::time_point start = Clock::now();
        engine::HeadlessOptions options;
        options.assetRoots = {testing_support::builtAssetDir()};
        engine::HeadlessPlatform platform(options);
        platform.launch(std::make_unique<AppDelegate>());
        platform.step(0.025f);
        figures.launchMs = msSince(start);
        start = Clock::now();
        std::string why;
        auto context = engine::OffscreenGl::create(1024, 768, &why);
        figures.contextMs = msSince(start);
        start = Clock::now();
        auto renderer = context ? engine::Renderer::create(engine::OffscreenGl::loader(),
                                                           engine::GlDialect::Gles2)
                                : nullptr;
        if (renderer != nullptr) {
            engine::Engine& eng = platform.engine();
            renderer->drawFrame(*eng.runningScene(), *eng.view(), 1024, 768);
            glFinishOf()();
            figures.drawMs = msSince(start);
        } else {
            std::fprintf(stderr, "launch: no GL renderer: %s\n", why.c_str());
        }
        const bool written = write(fds[1], &figures, sizeof figures) == sizeof figures;
        // The figures are taken; the game's shut-down is not part of them.
        _exit(written ? 0 : 1);
    }
    close(fds[1]);
    if (child < 0 || read(fds[0], &out, sizeof out) != sizeof out) {
        out = LaunchFigures();
    }
    close(fds[0]);
    if (child > 0) {
        waitpid(child, nullptr, 0);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // "--write-pictures DIR": only writes the placeholder pictures (for the desktop memory run).
    if (argc == 3 && std::string(argv[1]) == "--write-pictures") {
        addPictures(argv[2]);
        return 0;
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--write-pictures DIR]\n", argv[0]);
        return 2;
    }
    // The first backtrace loads its unwinder; keep that out of the counted frame.
    void* warm[1];
    backtrace(warm, 1);

    const LaunchFigures launch = launchToFirstFrame();

    WorstCaseScene stage;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        stage.scene().nextCycle();
    }
    std::printf(
        "worst-case scene: %dx%d field, %zu targets, chain of %zu, %zu popups, "
        "%zu particles in %zu emitters\n",
        kFieldRows, kFieldColumns, targetControl->targets.size(), stage.chainLength(),
        stage.scene().popups.size(), stage.particleCount(), partControl->emitters.size());

    const FrameTimes frame = timeGameFrames(stage);
    const size_t allocations = allocationsOfSteadyFrames(stage.scene(), false);
    if (allocations != 0) {
        allocationsOfSteadyFrames(stage.scene(), true);
    }
    const GlFigures gl = measureGl(stage);
    const size_t newPopupAllocations = allocationsOfFrameWithNewPopup(stage.scene());

    bool ok = true;
    std::printf(
        "whole-frame game work (engine frame, game timers, renderer through a counting GL), "
        "%d frames: median %.3f ms, p99 %.3f ms (goal < %.1f ms)\n",
        kTimedFrames, frame.medianMs, frame.p99Ms, kFrameGoalMs);
    ok = ok && frame.p99Ms < kFrameGoalMs;
    std::printf("heap allocations in a steady frame: at most %zu in each of %d frames (goal 0)\n",
                allocations, kCountedFrames);
    std::printf("  (a frame that starts a score popup makes %zu, which shows the count at work)\n",
                newPopupAllocations);
    ok = ok && allocations == 0 && newPopupAllocations != 0;
    if (gl.available) {
        std::printf("draw calls for that frame: %d, %d quads (goal <= %d)\n", gl.drawCalls,
                    gl.quads, kDrawCallGoal);
        std::printf(
            "GL time for that frame on the software rasterizer: median %.3f ms over %d "
            "frames\n",
            gl.medianMs, kGlFrames);
        ok = ok && gl.drawCalls <= kDrawCallGoal;
    } else {
        std::printf("GL figures unavailable: %s\n", gl.why.c_str());
        ok = false;
    }
    if (launch.available()) {
        std::printf(
            "launch to first drawn frame (headless, llvmpipe): %.1f ms (goal < %.0f ms): "
            "game launch and first frame %.1f ms, GL context %.1f ms, first draw %.1f ms\n",
            launch.totalMs(), kLaunchGoalMs, launch.launchMs, launch.contextMs, launch.drawMs);
        ok = ok && launch.totalMs() < kLaunchGoalMs;
    } else {
        std::printf("launch to first drawn frame: unavailable\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
