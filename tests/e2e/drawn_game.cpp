// The drawn game's launch, frames and taps.
#include "tests/e2e/drawn_game.h"

#include <string>

#include "game/app/game_widget.h"
#include "game/host/app_delegate.h"
#include "game/host/game_host.h"
#include "tests/support/pictures.h"

void DrawnGame::launch() {
    engine::HeadlessOptions options;
    options.assetRoots = {testing_support::builtAssetDir()};
    platform_ = std::make_unique<engine::HeadlessPlatform>(options);
    std::string why;
    context_ = engine::OffscreenGl::create(1024, 768, &why);
    // The skip returns from this function only, before the app is launched; `platform_` is already
    // set by then, so `shutdown()` still reaches it.
    if (context_ == nullptr) {
        GTEST_SKIP() << "no offscreen GL: " << why;
    }
    renderer_ = engine::Renderer::create(engine::OffscreenGl::loader(), engine::GlDialect::Gles2);
    ASSERT_NE(renderer_, nullptr);
    platform_->launch(std::make_unique<AppDelegate>());
}

void DrawnGame::shutdown() {
    if (platform_ != nullptr) {
        platform_->shutdown();
    }
}

bool DrawnGame::drawnFrame(float seconds) {
    engine::Engine& eng = platform_->engine();
    platform_->step(seconds);
    // Scene, view and blend are read after the step, so the picture shows the state that step
    // left. With no scene or view yet, nothing is drawn and the result is false.
    return eng.runningScene() != nullptr && eng.view() != nullptr &&
           renderer_->drawFrame(*eng.runningScene(), *eng.view(), context_->width(),
                                context_->height(), eng.stepBlend());
}

void DrawnGame::tapAt(engine::Vec2 at, float seconds) {
    platform_->touch(engine::TouchPhase::Began, at);
    // Six frames pass per tap, so at 0.016 s each the game advances 0.096 s.
    for (int i = 0; i < 3; ++i) {
        drawnFrame(seconds);
    }
    platform_->touch(engine::TouchPhase::Ended, at);
    for (int i = 0; i < 3; ++i) {
        drawnFrame(seconds);
    }
}

GameScene& DrawnGame::scene() const {
    // Call only while `w` is set and has a game scene; neither pointer is checked.
    return *w->gameScene();
}
