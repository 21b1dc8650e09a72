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
// their first draw in the burst. Exits with status 1 when a goal is missed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/noop_gl.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/renderer.h"
#include "game/app/game_world.h"
#include "game/effects/particles.h"
#include "game/host/main_layer.h"
#include "game/media/surface.h"
#include "game/scene/game_scene.h"
#include "game/scene/scene_private.h"
#include "game/targets/game_target.h"
#include "game/targets/target_control.h"
#include "game/toolkit/mouse_event.h"
#include "tests/support/pictures.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSide = IScene::kMaxRows;
constexpr int kPopups = 40;
constexpr int kForever = 1000000;  // ticks: popups that outlive the run
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;
constexpr int kIdleFrames = 600;
constexpr int kBurstFrames = 600;  // 10 s: the particles are gone well before
constexpr int kSettleFrames = 1200;

constexpr double kBurstP99GoalMs = 0.5;
constexpr double kBurstMaxGoalMs = 1.0;
// Idle after the burst may differ from idle before it by this much (timer noise).
constexpr double kIdleTolerance = 1.15;

double percentile(std::vector<double> samples, double p) {
    std::sort(samples.begin(), samples.end());
    const size_t index = static_cast<size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[index];
}

class BurstStage {
  public:
    BurstStage() {
        engine::HeadlessOptions options;
        options.assetRoots = {testing_support::builtAssetDir()};
        platform_ = std::make_unique<engine::HeadlessPlatform>(options);
        engine::Engine& eng = platform_->engine();
        eng.assets().setSearchPaths({"images", "music", "sounds"});
        auto scene = std::make_unique<engine::Scene>();
        layer_ = scene->add(MainLayer::create());
        MainLayer::setInstance(layer_);
        setDesignSize(1024, 768);
        eng.runScene(std::move(scene));
        world_ = std::make_unique<GameWorld>();
        scene_ = world_->scene();
        scene_->initGraphics();
        targetControl->createTargets(GameTargetControl::Basic);
        layField();
        addPopups();
        scene_->inputBlocked = 0;
        scene_->enableTimers();
        renderer_ = engine::Renderer::create(noop_gl::loader(), engine::GlDialect::Gles2);
    }
    ~BurstStage() {
        renderer_.reset();
        world_.reset();
        MainLayer::setInstance(nullptr);
    }

    bool ready() const { return renderer_ != nullptr; }

    // One whole frame: the engine's (all game timers) and the renderer's; milliseconds.
    double frame() {
        const Clock::time_point start = Clock::now();
        platform_->step(kFrameSeconds);
        engine::Engine& eng = platform_->engine();
        renderer_->drawFrame(*eng.runningScene(), *eng.view(), 1024, 768);
        packedAtDraw_ += renderer_->lastFrame().picturesPackedAtDraw;
        glyphsAtDraw_ += renderer_->lastFrame().glyphsRasterizedAtDraw;
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    // Presses on the first cell and drags through every cell, row after row in a snake.
    void chainWholeField() {
        QGraphicsSceneMouseEvent press(cellCentre(0, 0));
        scene_->mousePressEvent(&press);
        scene_->checkMouseActions();
        for (int r = 0; r < kSide; ++r) {
            for (int i = 0; i < kSide; ++i) {
                const int c = r % 2 == 0 ? i : kSide - 1 - i;
                if (r == 0 && c == 0) {
                    continue;
                }
                QGraphicsSceneMouseEvent drag(cellCentre(r, c));
                scene_->mouseMoveEvent(&drag);
                scene_->checkMouseActions();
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
        QGraphicsSceneMouseEvent up(cellCentre(kSide - 1, 0));
        scene_->mouseReleaseEvent(&up);
    }
    // Pictures packed onto the atlas at their first draw since the last call.
    int takePackedAtDraw() { return std::exchange(packedAtDraw_, 0); }
    // Glyphs rasterized at their first draw since the last call.
    int takeGlyphsAtDraw() { return std::exchange(glyphsAtDraw_, 0); }
    bool dialogShown() const { return scene_->resultsShown != 0; }

    size_t chainLength() const { return scene_->d->chain.size(); }
    size_t particles() const {
        size_t n = 0;
        for (const ParticleEmitter* e : partControl->emitters) {
            n += e->d->particles.size();
        }
        return n;
    }

  private:
    void layField() {
        for (PlaceInfo& cell : scene_->cells) {
            delete cell.item;
            cell = PlaceInfo();
        }
        scene_->rows = kSide;
        scene_->columns = kSide;
        for (int r = 0; r < kSide; ++r) {
            for (int c = 0; c < kSide; ++c) {
                PlaceInfo& cell = scene_->place(r, c);
                cell.flags = FieldCell;
                cell.item = new GameItem(0);
            }
        }
    }

    QPoint cellCentre(int row, int column) const {
        return QPoint(scene_->columnX[column] + 28, scene_->rowY[row] + 28);
    }

    void addPopups() {
        QPixmap picture;
        IScene::loadPixmap(picture, "item1.png", 56, 56, true);
        for (int i = 0; i < kPopups / 2; ++i) {
            scene_->createPixmapPopup(120 + i * 30, 200 + i * 10, 0, 0, picture, kForever, false);
            scene_->createStaticPopup(QPoint(200 + i * 25, 300 + i * 12),
                                      "+" + std::to_string(10 * (i + 1)), 0, QFont(),
                                      QColor(Qt::white), 1.0, 0, kForever, 0, 0, false);
        }
    }

    std::unique_ptr<engine::HeadlessPlatform> platform_;
    MainLayer* layer_ = nullptr;
    std::unique_ptr<GameWorld> world_;
    GameScene* scene_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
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

}  // namespace

int main() {
    BurstStage stage;
    if (!stage.ready()) {
        std::printf("the renderer could not be made over the counting GL\n");
        return 1;
    }
    frames(stage, kWarmUpFrames);
    if (!stage.fillTargetsButLast()) {
        std::printf("the targets had not entered after the warm-up\n");
        return 1;
    }
    frames(stage, kWarmUpFrames);
    const double idleBefore = percentile(frames(stage, kIdleFrames), 0.5);

    stage.takePackedAtDraw();
    stage.takeGlyphsAtDraw();
    stage.chainWholeField();
    const size_t chained = stage.chainLength();
    stage.latchRelease();
    const Burst burst = burstFrames(stage, kBurstFrames);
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
    const bool ok = packedInBurst == 0 && glyphsInBurst == 0 &&
                    chained == static_cast<size_t>(kSide * kSide) && burst.releaseFrame > 0 &&
                    burst.dialogFrame > 0 && p99 <= kBurstP99GoalMs && most <= kBurstMaxGoalMs &&
                    idleAfter <= idleBefore * kIdleTolerance;
    return ok ? 0 : 1;
}
