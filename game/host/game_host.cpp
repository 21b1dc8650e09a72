// Start-up and shut-down of the game's subsystems, and the frame pump into the timer core.
#include "game/host/game_host.h"

#include "game/app/game_widget.h"
#include "game/core/qtimer.h"
#include "game/display/display_wrapper.h"
#include "game/host/window_shape.h"
#include "game/media/events.h"
#include "game/ui/notice_banner.h"

GameWidget* w = nullptr;

void initGame() {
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
    QTimer::checkAllTimers(static_cast<int>(seconds * 1000.0f));
}
