// The game run from the title screen into level 1 and back, again and again.
#include "tests/e2e/level_restarts.h"

#include <algorithm>
#include <chrono>

#include "game/host/app_delegate.h"
#include "game/host/main_layer.h"
#include "tests/support/pictures.h"

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// The title screen's Start button, in window pixels at 1024 x 768.
constexpr engine::Vec2 kStart{513, 294};
constexpr int kLaunchFrames = 10;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

LevelRestarts::LevelRestarts() {
    // The store stays in memory: what is timed is the level start, not the disk.
    engine::HeadlessOptions options;
    options.assetRoots = {testing_support::builtAssetDir()};
    platform_ = std::make_unique<engine::HeadlessPlatform>(options);
    context_ = engine::OffscreenGl::create(1024, 768, &why_);
    if (context_ != nullptr) {
        renderer_ =
            engine::Renderer::create(engine::OffscreenGl::loader(), engine::GlDialect::Gles2);
        finish_ = reinterpret_cast<void (*)()>(engine::OffscreenGl::loader()("glFinish"));
        if (renderer_ == nullptr || finish_ == nullptr) {
            renderer_ = nullptr;
            why_ = "the renderer cannot start";
        }
    }
    platform_->launch(std::make_unique<AppDelegate>());
    if (ready()) {
        run(kLaunchFrames, nullptr);
    }
}

LevelRestarts::~LevelRestarts() {
    platform_->shutdown();
}

double LevelRestarts::restartOnce() {
    const auto press = [this] { platform_->touch(engine::TouchPhase::Began, kStart); };
    const auto release = [this] { platform_->touch(engine::TouchPhase::Ended, kStart); };
    const double longest = std::max(run(1, press), run(kLevelFrames, release));
    run(kTitleFrames, [] { MainLayer::backToMenuView(); });
    return longest;
}

double LevelRestarts::run(int frames, const std::function<void()>& before) {
    double longest = 0;
    engine::Engine& eng = platform_->engine();
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point start = Clock::now();
        if (i == 0 && before) {
            before();
        }
        platform_->step();
        if (eng.runningScene() != nullptr && eng.view() != nullptr) {
            renderer_->drawFrame(*eng.runningScene(), *eng.view(), context_->width(),
                                 context_->height());
        }
        longest = std::max(longest, msSince(start));
        // The software rasterizer draws later on threads of its own, as a GPU would; it finishes
        // outside the timed work so that an upload never waits for frames queued before it.
        finish_();
    }
    return longest;
}

}  // namespace e2e
