// The engine object: fills in the services a platform left out, keeps the one live instance, caches
// fonts, holds the running scene and drives the scheduler once per frame.
#include "engine/core/engine.h"

#include <cstdlib>

#include "engine/audio/recording_audio_player.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr const char* kTag = "engine";

Engine* live = nullptr;

}  // namespace

Engine::Engine(EngineServices services) : services_(std::move(services)) {
    if (live) {
        logWrite(LogPriority::Error, kTag, "a second engine was created while one is live");
        std::abort();
    }
    if (!services_.clock) {
        services_.clock = std::make_unique<SystemClock>();
    }
    if (!services_.store) {
        services_.store = std::make_unique<KeyValueStore>();
    }
    if (!services_.audio) {
        services_.audio = std::make_unique<RecordingAudioPlayer>(&services_.assets);
    }
    live = this;
}

Engine::~Engine() {
    // The scene's nodes may still reach the engine from their destructors (to unschedule, or to
    // remove listeners), so they go while it is live.
    scene_.reset();
    fonts_.clear();
    live = nullptr;
}

Engine& Engine::instance() {
    if (!live) {
        logWrite(LogPriority::Error, kTag, "Engine::instance() called with no live engine");
        std::abort();
    }
    return *live;
}

bool Engine::exists() {
    return live != nullptr;
}

View& Engine::createView(const std::string& title) {
    view_ = std::make_unique<View>(title, services_.frameSize);
    return *view_;
}

std::shared_ptr<const Font> Engine::font(const std::string& name, float pixelSize) {
    const auto key = std::make_pair(name, pixelSize);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        // A miss is cached as well, so a missing font is looked for (and reported) once.
        it = fonts_.emplace(key, Font::load(services_.assets, name, pixelSize)).first;
    }
    return it->second;
}

void Engine::runScene(std::unique_ptr<Scene> scene) {
    if (scene && view_) {
        scene->setContentSize(view_->designSize());
    }
    scene_ = std::move(scene);
}

void Engine::frame(float dt) {
    if (animating_) {
        frameTime_ += dt;
        scheduler_.advance(dt);
    }
}

}  // namespace engine
