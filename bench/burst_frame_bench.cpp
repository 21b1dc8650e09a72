// Whole frames of the worst burst the game can reach, with the real pictures: a 16 x 16 field (the
// largest a level may have) of one colour chained whole and released as the chain that fills the
// level's last target (the other four were filled before), so that the won dialog opens and counts
// up its figures while the sparkles fly; 40 popups.
// A whole frame is what the frame thread does for the game: the engine frame (every game timer:
// the 25 ms cycle with its repaint, the clocks, the checks) and the renderer's CPU work through a
// GL that only counts. The release is latched between frames as a pointer event is, so the frame
// whose cycle handles it (256 emitters, the popups, the target count) is a timed burst frame, and
// so is the one that opens the won dialog once the last target has faded out. It prints, against
// their goals: the burst frames' p99 and max, and the release frame's and dialog frame's figures;
// the idle frames before the chain and after the burst has died down (median), which must cost the
// same; the particles at the burst's peak; the pictures and glyphs that reach the atlas only at
// their first draw in the burst; the most vertex bytes a frame handed to GL. Exits with status 1
// when a goal is missed.
// Then the same frames run once more in a child process (`--llvmpipe`), drawn through a real GL,
// Mesa's llvmpipe on an offscreen context (drawFrame and glFinish), whose whole frames it prints
// for the idle field, the chain held before its release, the burst and the won dialog, against a
// 60 Hz frame; a process of its own, as the rasterizer's threads and memory would otherwise slow
// the counting run's figures. Those are reported, not judged: they depend on the machine's cores
// and load.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_field.h"
#include "bench/noop_gl.h"
#include "bench/own_process.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/headless_gl/offscreen_gl.h"
#include "engine/render/renderer.h"
#include "game/scene/game_scene.h"
#include "game/scene/scene_private.h"
#include "game/targets/game_target.h"
#include "game/targets/target_control.h"
#include "game/toolkit/mouse_event.h"
#include "tests/game/scene/full_field.h"
#include "tests/game/scene/scene_input.h"
#include "tests/support/pictures.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSide = IScene::kMaxRows;
constexpr int kPopups = 40;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;
constexpr int kIdleFrames = 600;
constexpr int kBurstFrames = 600;  // 10 s: the particles are gone well before
constexpr int kSettleFrames = 1200;
constexpr int kHeldFrames = 120;  // the whole field chained, the finger still down

constexpr double kBurstP99GoalMs = 0.5;
constexpr double kBurstMaxGoalMs = 1.0;
// Idle after the burst may differ from idle before it by this much (timer noise).
constexpr double kIdleTolerance = 1.15;
// A whole frame through the real GL fits a 60 Hz display's frame.
constexpr double kLlvmpipeGoalMs = 1000.0 / 60.0;

// The most a frame of a stretch handed to GL and covered: its vertex bytes, and its overdraw
// (framebuffer pixels its quads cover over the framebuffer's pixels) with what covered the most.
struct FramePeak {
    size_t vertexBytes = 0;
    double overdraw = 0.0;
    int topFiller = 0;
    double topShare = 0.0;

    void add(const engine::Renderer::Stats& stats, double framebufferPixels) {
        vertexBytes = std::max(vertexBytes, stats.vertexBytes);
        double covered = 0.0;
        int top = 0;
        for (int i = 0; i < engine::Renderer::Stats::kFillers; ++i) {
            covered += stats.coveredPixels[i];
            top = stats.coveredPixels[i] > stats.coveredPixels[top] ? i : top;
        }
        if (covered / framebufferPixels > overdraw) {
            overdraw = covered / framebufferPixels;
            topFiller = top;
            topShare = covered > 0.0 ? stats.coveredPixels[top] / covered : 0.0;
        }
    }
};

const char* const kFillerNames[engine::Renderer::Stats::kFillers] = {
    "the backdrop", "fills", "pictures", "quad batches (particles)", "text"};

class BurstStage {
  public:
    // Through the counting GL, or through llvmpipe.
    explicit BurstStage(bool llvmpipe) {
        engine::HeadlessOptions options;
        options.assetRoots = {testing_support::builtAssetDir()};
        platform_ = std::make_unique<engine::HeadlessPlatform>(options);
        engine::Engine& eng = platform_->engine();
        eng.assets().setSearchPaths({"images", "music", "sounds"});
        field_ = std::make_unique<BenchField>(eng);
        layFullField(scene(), kSide, kSide, [](int, int) { return 0; });
        field_->addPopups(kPopups);
        scene().inputBlocked = 0;
        scene().enableTimers();
        if (!llvmpipe) {
            renderer_ = engine::Renderer::create(noop_gl::loader(), engine::GlDialect::Gles2);
            return;
        }
        std::string why;
        context_ = engine::OffscreenGl::create(1024, 768, &why);
        if (context_ != nullptr) {
            renderer_ =
                engine::Renderer::create(engine::OffscreenGl::loader(), engine::GlDialect::Gles2);
            finish_ = reinterpret_cast<void (*)()>(engine::OffscreenGl::loader()("glFinish"));
        }
        if (finish_ == nullptr) {
            std::printf("no offscreen GL for the llvmpipe frames: %s\n", why.c_str());
            renderer_ = nullptr;
        }
    }

    bool ready() const { return renderer_ != nullptr; }

    // One whole frame: the engine's (all game timers) and the renderer's; milliseconds.
    double frame() {
        const Clock::time_point start = Clock::now();
        platform_->step(kFrameSeconds);
        engine::Engine& eng = platform_->engine();
        // Blended between the rules' steps, as the desktop program draws.
        renderer_->drawFrame(*eng.runningScene(), *eng.view(), 1024, 768, eng.stepBlend());
        if (finish_ != nullptr) {
            finish_();
        }
        peak_.add(renderer_->lastFrame(), 1024.0 * 768.0);
        packedAtDraw_ += renderer_->lastFrame().picturesPackedAtDraw;
        glyphsAtDraw_ += renderer_->lastFrame().glyphsRasterizedAtDraw;
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    // Presses on the first cell and drags through every cell, row after row in a snake.
    void chainWholeField() {
        pressCell(scene(), 0, 0);
        for (int r = 0; r < kSide; ++r) {
            for (int i = 0; i < kSide; ++i) {
                const int c = r % 2 == 0 ? i : kSide - 1 - i;
                if (r != 0 || c != 0) {
                    dragCell(scene(), r, c);
                }
            }
        }
    }
    // Fills every target but the last, as earlier chains would; true when all of them took it.
    // Their exit animations run in the frames that follow.
    bool fillTargetsButLast() {
        const std::vector<GameTarget*>& targets = targetControl->targets;
        for (size_t i = 0; i + 1 < targets.size(); ++i) {
            if (targets[i]->anim.state != GameTargetAnim::Idle) {
                return false;
            }
            targetControl->checkChain(kSide, 0, targets[i]->needed);
        }
        return targets.size() == 1 ||
               targets[targets.size() - 2]->anim.state == GameTargetAnim::Filled;
    }
    // Latches the release as the pointer event does; the next cycle handles it. The chain fills
    // the last target, and the won dialog opens once that target has faded out.
    void latchRelease() {
        QGraphicsSceneMouseEvent up(cellCentreOf(scene(), kSide - 1, 0));
        scene().mouseReleaseEvent(&up);
    }
    // Pictures packed onto the atlas at their first draw since the last call.
    int takePackedAtDraw() { return std::exchange(packedAtDraw_, 0); }
    // Glyphs rasterized at their first draw since the last call.
    int takeGlyphsAtDraw() { return std::exchange(glyphsAtDraw_, 0); }
    // The most vertex bytes a frame handed to GL since the last call.
    FramePeak takePeak() { return std::exchange(peak_, FramePeak{}); }
    bool dialogShown() const { return scene().resultsShown != 0; }

    size_t chainLength() const { return field_->chainLength(); }
    size_t particles() const { return field_->particleCount(); }

  private:
    GameScene& scene() const { return field_->scene(); }

    std::unique_ptr<engine::HeadlessPlatform> platform_;
    std::unique_ptr<BenchField> field_;
    std::unique_ptr<engine::OffscreenGl> context_;
    std::unique_ptr<engine::Renderer> renderer_;
    void (*finish_)() = nullptr;  // glFinish, with llvmpipe
    FramePeak peak_;
    int packedAtDraw_ = 0;
    int glyphsAtDraw_ = 0;
};

std::vector<double> frames(BurstStage& stage, int count) {
    std::vector<double> samples;
    samples.reserve(count);
    for (int i = 0; i < count; ++i) {
        samples.push_back(stage.frame());
    }
    return samples;
}

// The burst's frames, and the first frames (counted from 1, 0 for none) after which the chain was
// handled and the dialog shown.
struct Burst {
    std::vector<double> samples;
    size_t peakParticles = 0;
    int releaseFrame = 0;
    int dialogFrame = 0;
};

Burst burstFrames(BurstStage& stage, int count) {
    Burst burst;
    burst.samples.reserve(count);
    for (int i = 1; i <= count; ++i) {
        burst.samples.push_back(stage.frame());
        burst.peakParticles = std::max(burst.peakParticles, stage.particles());
        if (burst.releaseFrame == 0 && stage.chainLength() == 0) {
            burst.releaseFrame = i;
        }
        if (burst.dialogFrame == 0 && stage.dialogShown()) {
            burst.dialogFrame = i;
        }
    }
    return burst;
}

double frameMs(const Burst& burst, int frame) {
    return frame > 0 ? burst.samples[frame - 1] : 0.0;
}

void printLlvmpipe(const char* what, const std::vector<double>& ms, const FramePeak& peak) {
    const double most = *std::max_element(ms.begin(), ms.end());
    std::printf(
        "  %-20s median %6.2f ms, max %6.2f ms (goal <= %.1f ms)%s; most in a frame: %zu KB of "
        "vertices, %.2f pixels drawn per window pixel (%.0f %% by %s)\n",
        what, percentile(ms, 0.5), most, kLlvmpipeGoalMs, most <= kLlvmpipeGoalMs ? "" : " OVER",
        peak.vertexBytes / 1024, peak.overdraw, peak.topShare * 100.0,
        kFillerNames[peak.topFiller]);
}

}  // namespace

int main(int argc, char** argv) {
    const bool llvmpipe = argc > 1 && std::strcmp(argv[1], "--llvmpipe") == 0;
    BurstStage stage(llvmpipe);
    if (!stage.ready()) {
        std::printf("the renderer could not be made over the %s GL\n",
                    llvmpipe ? "offscreen" : "counting");
        return llvmpipe ? 77 : 1;
    }
    frames(stage, kWarmUpFrames);
    if (!stage.fillTargetsButLast()) {
        std::printf("the targets had not entered after the warm-up\n");
        return 1;
    }
    frames(stage, kWarmUpFrames);
    stage.takePeak();
    const std::vector<double> idle = frames(stage, kIdleFrames);
    const double idleBefore = percentile(idle, 0.5);
    const FramePeak idlePeak = stage.takePeak();

    stage.takePackedAtDraw();
    stage.takeGlyphsAtDraw();
    stage.chainWholeField();
    const size_t chained = stage.chainLength();
    const std::vector<double> held = frames(stage, kHeldFrames);
    const FramePeak heldPeak = stage.takePeak();
    stage.latchRelease();
    const Burst burst = burstFrames(stage, kBurstFrames);
    const FramePeak burstPeak = stage.takePeak();
    if (llvmpipe) {
        std::printf("whole frames through llvmpipe at 1024 x 768 (a process of its own):\n");
        printLlvmpipe("idle field", idle, idlePeak);
        printLlvmpipe("chain of 256 held", held, heldPeak);
        printLlvmpipe("burst", burst.samples, burstPeak);
        printLlvmpipe("won dialog opening", {frameMs(burst, burst.dialogFrame)}, burstPeak);
        return 0;
    }
    const int packedInBurst = stage.takePackedAtDraw();
    const int glyphsInBurst = stage.takeGlyphsAtDraw();
    const double p99 = percentile(burst.samples, 0.99);
    const auto slowest = std::max_element(burst.samples.begin(), burst.samples.end());
    const double most = *slowest;
    frames(stage, kSettleFrames);
    const double idleAfter = percentile(frames(stage, kIdleFrames), 0.5);

    std::printf("16 x 16 field, chain of %zu released%s: %zu particles at the peak\n", chained,
                stage.dialogShown() ? ", level won" : ", level not won", burst.peakParticles);
    std::printf(
        "whole-frame game work in the burst, %d frames: p99 %.3f ms (goal <= %.1f), max %.3f ms "
        "(goal <= %.1f) in frame %d after the release\n",
        kBurstFrames, p99, kBurstP99GoalMs, most, kBurstMaxGoalMs,
        static_cast<int>(slowest - burst.samples.begin()) + 1);
    std::printf(
        "the release handled in frame %d: %.3f ms; the won dialog opened in frame %d: %.3f ms\n",
        burst.releaseFrame, frameMs(burst, burst.releaseFrame), burst.dialogFrame,
        frameMs(burst, burst.dialogFrame));
    std::printf("pictures packed onto the atlas at their first draw in the burst: %d (goal 0)\n",
                packedInBurst);
    std::printf("glyphs rasterized at their first draw in the burst: %d (goal 0)\n", glyphsInBurst);
    std::printf(
        "idle whole frame, median: %.1f us before the chain, %.1f us after the burst (goal: "
        "within %.0f %%)\n",
        idleBefore * 1000.0, idleAfter * 1000.0, (kIdleTolerance - 1.0) * 100.0);
    std::printf(
        "vertex bytes handed to GL, most in a frame: idle %zu KB, chain held %zu KB, burst %zu "
        "KB\n",
        idlePeak.vertexBytes / 1024, heldPeak.vertexBytes / 1024, burstPeak.vertexBytes / 1024);
    std::fflush(stdout);
    const int llvmpipeStatus = runInOwnProcess(argv[0], "--llvmpipe", "llvmpipe");
    const bool ok = llvmpipeStatus != 1 && packedInBurst == 0 && glyphsInBurst == 0 &&
                    chained == static_cast<size_t>(kSide * kSide) && burst.releaseFrame > 0 &&
                    burst.dialogFrame > 0 && p99 <= kBurstP99GoalMs && most <= kBurstMaxGoalMs &&
                    idleAfter <= idleBefore * kIdleTolerance;
    return ok ? 0 : 1;
}
