// Design points to window pixels through the part a press chose.
#include "apps/headless/design_finger.h"

#include "engine/platform/headless/headless_platform.h"
#include "game/app/layout_trace.h"

void DesignFinger::touch(engine::HeadlessPlatform& platform, engine::TouchPhase phase, int x,
                         int y) {
    // The pixel's centre, so that the game's truncation of the mapped-back point gives the pixel
    // whatever scale the part has.
    const CanvasPoint design{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
    if (phase == engine::TouchPhase::Began || !held_) {
        part_ = screenLayout != nullptr ? screenLayout->designPart(design) : PlacedPart{};
        held_ = true;
    } else if (screenLayout != nullptr) {
        part_ = screenLayout->shownNow(part_);
    }
    if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled) {
        held_ = false;
    }
    const CanvasPoint canvas = part_.toCanvas(design);
    engine::Vec2 window;
    canvasToWindow(canvas.x, canvas.y, window.x, window.y);
    platform.touch(phase, window);
}

void touchWindowPixel(engine::HeadlessPlatform& platform, engine::TouchPhase phase, int x, int y) {
    platform.touch(phase, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
}
