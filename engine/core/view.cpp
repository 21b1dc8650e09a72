// The mapping from window pixels to design units for the three resolution policies. The design
// rectangle is centred in the window's safe area; fill-and-crop lets it overflow, show-all leaves
// margins.
#include "engine/core/view.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// The window less its insets; insets that leave nothing are ignored.
Rect safeArea(Size frame, const Insets& in) {
    const Rect whole{0.0f, 0.0f, frame.width, frame.height};
    const float width = frame.width - std::max(in.left, 0.0f) - std::max(in.right, 0.0f);
    const float height = frame.height - std::max(in.top, 0.0f) - std::max(in.bottom, 0.0f);
    if (width <= 0.0f || height <= 0.0f) {
        return whole;
    }
    return {std::max(in.left, 0.0f), std::max(in.top, 0.0f), width, height};
}

}  // namespace

View::View(std::string title, Size frameSize) : title_(std::move(title)), frameSize_(frameSize) {
    update();
}

void View::setFrameSize(Size s) {
    frameSize_ = s;
    update();
}

void View::setSafeInsets(Insets insets) {
    insets_ = insets;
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
    const Rect safe = safeArea(frameSize_, insets_);
    const float sx = safe.width / design_.width;
    const float sy = safe.height / design_.height;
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
    const Rect safe = safeArea(frameSize_, insets_);
    const float w = design_.width * scaleX_;
    const float h = design_.height * scaleY_;
    return {safe.x + (safe.width - w) / 2.0f, safe.y + (safe.height - h) / 2.0f, w, h};
}

bool View::hasMargins() const {
    // Half a pixel of rounding is no margin.
    constexpr float kSlack = 0.5f;
    const Rect vp = viewport();
    return vp.x > kSlack || vp.y > kSlack || vp.x + vp.width < frameSize_.width - kSlack ||
           vp.y + vp.height < frameSize_.height - kSlack;
}

Size View::visibleSize() const {
    return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
}

Vec2 View::visibleOrigin() const {
    return windowToDesign({0.0f, frameSize_.height});
}

Vec2 View::windowToDesign(Vec2 windowPixel) const {
    const Rect vp = viewport();
    // The viewport's bottom edge, counted from the window's bottom.
    const float bottom = frameSize_.height - (vp.y + vp.height);
    const float fromBottom = frameSize_.height - windowPixel.y;
    return {(windowPixel.x - vp.x) / scaleX_, (fromBottom - bottom) / scaleY_};
}

}  // namespace engine
