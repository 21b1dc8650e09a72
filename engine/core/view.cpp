// The mapping from window pixels to design units for the three resolution policies. The design
// rectangle is always centred in the window; fill-and-crop lets it overflow, show-all leaves bars.
#include "engine/core/view.h"

#include <algorithm>
#include <utility>

namespace engine {

View::View(std::string title, Size frameSize) : title_(std::move(title)), frameSize_(frameSize) {
    update();
}

void View::setFrameSize(Size s) {
    frameSize_ = s;
    update();
}

void View::setDesignResolution(Size design, ResolutionPolicy policy) {
    design_ = design;
    policy_ = policy;
    update();
}

void View::update() {
    if (design_.width <= 0.0f || design_.height <= 0.0f || frameSize_.width <= 0.0f ||
        frameSize_.height <= 0.0f) {
        // Nothing sensible to map; keep the identity rather than divide by zero.
        scaleX_ = scaleY_ = 1.0f;
        return;
    }
    const float sx = frameSize_.width / design_.width;
    const float sy = frameSize_.height / design_.height;
    switch (policy_) {
        case ResolutionPolicy::ExactFit:
            scaleX_ = sx;
            scaleY_ = sy;
            break;
        case ResolutionPolicy::FillCrop:
            scaleX_ = scaleY_ = std::max(sx, sy);
            break;
        case ResolutionPolicy::ShowAll:
            scaleX_ = scaleY_ = std::min(sx, sy);
            break;
    }
}

Rect View::viewport() const {
    const float w = design_.width * scaleX_;
    const float h = design_.height * scaleY_;
    return {(frameSize_.width - w) / 2.0f, (frameSize_.height - h) / 2.0f, w, h};
}

Size View::visibleSize() const {
    return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
}

Vec2 View::visibleOrigin() const {
    const Size visible = visibleSize();
    return {(design_.width - visible.width) / 2.0f, (design_.height - visible.height) / 2.0f};
}

Vec2 View::windowToDesign(Vec2 windowPixel) const {
    const Rect vp = viewport();
    // The viewport is centred, so its offset from the bottom equals its offset from the top.
    const float fromBottom = frameSize_.height - windowPixel.y;
    return {(windowPixel.x - vp.x) / scaleX_, (fromBottom - vp.y) / scaleY_};
}

}  // namespace engine
