// Start-up and shut-down of the game's subsystems, and the frame pump into the timer core.
#include "game/host/game_host.h"

#include "engine/core/engine.h"
#include "game/app/game_widget.h"
#include "game/core/qtimer.h"
#include "game/display/display_wrapper.h"
#include "game/host/window_shape.h"
#include "game/media/events.h"
#include "game/media/surface.h"
#include "game/scene/game_scene.h"
#include "game/ui/menu_widget.h"
#include "game/ui/notice_banner.h"

GameWidget* w = nullptr;

namespace {

// The timer whose firings repaint what moves: the board's cycle while a level runs, otherwise the
// menu's repaint; null while neither runs (nothing moves between steps then).
const QTimer* stepTimer() {
    if (w == nullptr) {
        return nullptr;
    }
    const GameScene* scene = w->gameScene();
    if (scene->cycleTimer != nullptr && scene->cycleTimer->isActive()) {
        return scene->cycleTimer.get();
    }
    const MenuWidget* menu = scene->menu.get();
    if (menu != nullptr && menu->repaintTimer != nullptr && menu->repaintTimer->isActive()) {
        return menu->repaintTimer;
    }
    return nullptr;
}

// Tells the engine how far the rules are into their current step, so that frames drawn before
// the next one show what moves on its way. The timers get whole milliseconds of each frame's
// time, so a step lasts a little longer than its interval: secondsPerMs is the frame time each
// of those milliseconds took.
void anchorStepFraction(double secondsPerMs) {
    if (!engine::Engine::exists()) {
        return;
    }
    engine::Engine& eng = engine::Engine::instance();
    const QTimer* timer = stepTimer();
    if (timer == nullptr || timer->interval <= 0) {
        eng.stepClock().anchor(1.0f, 0.0f, eng.frameTime());
        return;
    }
    eng.stepClock().anchor(static_cast<float>(timer->elapsed) / static_cast<float>(timer->interval),
                           static_cast<float>(timer->interval * secondsPerMs), eng.frameTime());
}

}  // namespace

void initGame() {
    // The link reaching from the chain to the finger shows the latest touch, not a step behind.
    setFingerFeedbackPictures({"chain-band.png"});
    SDL_Init(0);
    DisplayWrapper::dwrapper.dw_init(true, 1024, 768);
    w = new GameWidget("", nullptr);
}

void exitGame() {
    delete w;
    w = nullptr;
    DisplayWrapper::dwrapper.dw_restoreMode();
    SDL_Quit();
}

void updateGameLogic(float seconds) {
    followWindowShape();
    if (w != nullptr) {
        w->notices->follow(w->isShowingMenu());
    }
    const int ms = static_cast<int>(seconds * 1000.0f);
    QTimer::checkAllTimers(ms);
    anchorStepFraction(ms > 0 ? seconds / ms : 0.001);
}
