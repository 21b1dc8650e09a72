// Touch and back-key translation between the engine's input and the game widget.
#include "game/host/input_bridge.h"
#include "game/host/game_host.h"

#include "game/app/game_widget.h"
#include "game/display/screen_layout.h"
#include "game/media/surface.h"

namespace {

// A negative or oversized coordinate has no uint16_t value; hold it to the range instead.
uint16_t toDesignPixel(float v) {
    // Written as a negated test so that NaN, which fails every comparison, also becomes 0;
    // converting NaN to an integer would be undefined.
    if (!(v > 0.0f)) {
        return 0;
    }
    if (v >= 65535.0f) {
        return 65535;
    }
    return static_cast<uint16_t>(v);
}

}  // namespace

SDL_Event makeTouchEvent(uint8_t type, const engine::Touch& touch) {
    SDL_Event event;
    event.type = type;
    event.touchId = static_cast<uint8_t>(touch.id & 0xff);
    CanvasPoint at{touch.location.x, static_cast<float>(getDesignHeight()) - touch.location.y};
    // The layout's parts each have their own scale: the touch goes to the one it lands on.
    if (screenLayout != nullptr) {
        at = screenLayout->touchToDesign(at, type == SDL_MOUSEBUTTONDOWN);
        if (type == SDL_MOUSEBUTTONUP) {
            screenLayout->endTouch();
        }
    }
    event.x = toDesignPixel(at.x);
    event.y = toDesignPixel(at.y);
    return event;
}

SDL_Event makeBackKeyEvent() {
    SDL_Event event;
    event.type = SDL_KEYDOWN;
    event.key = kBackKeyCode;
    return event;
}

int translateTouchEvent(const SDL_Event& event, QMouseEvent& out) {
    int type;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            type = QMouseEvent::Press;
            break;
        case SDL_MOUSEBUTTONUP:
            type = QMouseEvent::Release;
            break;
        case SDL_MOUSEMOTION:
            type = QMouseEvent::Move;
            break;
        default:
            return 0;
    }
    out.type = type;
    out.x = event.x;
    out.y = event.y;
    return 1;
}

void handleTouchEvent(SDL_Event& event) {
    QMouseEvent mouse;
    if (translateTouchEvent(event, mouse) == 0) {
        return;
    }
    if (w != nullptr) {
        w->processMouseEvent(mouse);
    }
}

void handleKeyEvent(SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key != kBackKeyCode) {
        return;
    }
    if (w == nullptr || w->isShowingMenu()) {
        return;
    }
    w->showMenu();
}

bool isShowingMenu() {
    return w != nullptr && w->isShowingMenu();
}
