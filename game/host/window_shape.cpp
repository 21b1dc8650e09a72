// Window shape following: the layout, the view's design resolution and the layer's size.
#include "game/host/window_shape.h"

#include "engine/core/engine.h"
#include "engine/core/view.h"
#include "game/display/screen_layout.h"
#include "game/media/surface.h"
#include "game/media/surface_layer.h"

// Compares the window less its insets with the size the layout was last arranged for, and on a
// difference passes the layout's new canvas to the view, the design size and the layer, which must
// agree.
void followWindowShape() {
    if (screenLayout == nullptr || !engine::Engine::exists()) {
        return;
    }
    engine::View* view = engine::Engine::instance().view();
    if (view == nullptr) {
        return;
    }
    const engine::Size frame = view->frameSize();
    const engine::Insets insets = view->safeInsets();
    const float width = frame.width - insets.left - insets.right;
    const float height = frame.height - insets.top - insets.bottom;
    if (width == screenLayout->windowWidth() && height == screenLayout->windowHeight()) {
        return;
    }
    screenLayout->arrange(width, height, screenLayout->field());
    const engine::Size canvas{screenLayout->canvasWidth(), screenLayout->canvasHeight()};
    view->setDesignResolution(canvas, engine::ResolutionPolicy::ShowAll);
    // makeTouchEvent flips y against the design height, so this has to follow the canvas;
    // fractions are cut, 768.6 becoming 768.
    setDesignSize(static_cast<int>(canvas.width), static_cast<int>(canvas.height));
    if (engine::Node* layer = surfaceLayer()) {
        layer->setContentSize(canvas);
    }
}
