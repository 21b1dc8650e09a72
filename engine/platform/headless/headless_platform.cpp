// The headless backend: builds the engine over a virtual clock, a folder or in-memory store and the
// recording audio player, and lets a test or bot drive frames and input by hand.
#include "engine/platform/headless/headless_platform.h"

#include <utility>

#include "engine/audio/recording_audio_player.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options) {
    EngineServices services;
    auto clock = std::make_unique<VirtualClock>(options.clockStart);
    clock->setLocalDate(options.today);
    clock_ = clock.get();
    services.clock = std::move(clock);
    if (options.dataDir.empty()) {
        services.store = std::make_unique<KeyValueStore>();
    } else {
        services.store = std::make_unique<FileKeyValueStore>(
            options.dataDir + "/store.kv", options.app.name, Saving::InBackground);
    }
    // services.audio stays empty: the engine then makes a recording player over its own assets.
    for (const auto& root : options.assetRoots) {
        services.assets.addRoot(root);
    }
    services.frameSize = options.frameSize;
    engine_ = std::make_unique<Engine>(std::move(services));
    audio_ = dynamic_cast<RecordingAudioPlayer*>(&engine_->audio());
    engine_->createView(options.app.title);
}

HeadlessPlatform::~HeadlessPlatform() {
    shutdown();
}

void HeadlessPlatform::launch(std::unique_ptr<Application> app) {
    app_ = std::move(app);
    if (app_) {
        app_->launched();
    }
}

bool HeadlessPlatform::step(float dt) {
    if (engine_->endRequested()) {
        return false;
    }
    clock_->advance(dt);
    engine_->frame(dt);
    return !engine_->endRequested();
}

void HeadlessPlatform::touch(TouchPhase phase, Vec2 windowPixel, int touchId) {
    const View* view = engine_->view();
    const Vec2 design = view ? view->windowToDesign(windowPixel) : windowPixel;
    engine_->input().touch(phase, touchId, design);
}

void HeadlessPlatform::key(KeyCode code) {
    engine_->input().keyPressed(code);
    engine_->input().keyReleased(code);
}

void HeadlessPlatform::enterBackground() {
    if (app_) {
        app_->enteredBackground();
    }
}

void HeadlessPlatform::enterForeground() {
    if (app_) {
        app_->enteredForeground();
    }
}

void HeadlessPlatform::shutdown() {
    app_.reset();
    engine_->runScene(nullptr);
}

}  // namespace engine
