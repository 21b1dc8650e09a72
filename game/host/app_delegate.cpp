// Launch configuration and lifecycle callbacks of the game's application object.
#include "game/host/app_delegate.h"

#include <memory>

#include "game/host/main_layer.h"
#include "game/media/surface.h"

namespace {

constexpr engine::Size kDesignResolution{1024, 768};
constexpr double kFrameInterval = 1.0 / 60.0;

}  // namespace

AppDelegate::~AppDelegate() {
    MainLayer::releaseResource();
}

engine::ContextAttributes AppDelegate::contextAttributes() const {
    engine::ContextAttributes attributes;
    attributes.red = 8;
    attributes.green = 8;
    attributes.blue = 8;
    attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    return attributes;
}

void AppDelegate::launched() {
    engine::Engine& eng = engine::Engine::instance();
    engine::View* view = eng.view();
    if (view == nullptr) {
        view = &eng.createView("Hello");
    }
    eng.setFrameInterval(kFrameInterval);
    // The whole design on every window shape, the screen's background filling the margins: a crop
    // would hide cells, buttons and balloons on any window that is not 4:3.
    view->setDesignResolution(kDesignResolution, engine::ResolutionPolicy::ShowAll);
    setDesignSize(1024, 768);
    eng.assets().setSearchPaths({"images", "music", "sounds"});
    eng.runScene(std::unique_ptr<engine::Scene>(MainLayer::createScene()));
}

void AppDelegate::enteredBackground() {
    engine::Engine& eng = engine::Engine::instance();
    eng.stopAnimation();
    eng.audio().pauseMusic();
    // A process in the background may be killed without notice: the last save must be on disk.
    eng.store().flush();
}

void AppDelegate::enteredForeground() {
    engine::Engine& eng = engine::Engine::instance();
    eng.startAnimation();
    eng.audio().resumeMusic();
}
