// The capped backing store of a window.
#include "engine/core/view_pixels.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kMaxPixelsPerCss = 2.0f;
constexpr float kMaxDesignAreas = 2.0f;

}  // namespace

Size backingPixels(Size css, float devicePixelRatio, Size design) {
    if (!(css.width > 0.0f) || !(css.height > 0.0f)) {
        return {0.0f, 0.0f};
    }
    float ratio = std::min(devicePixelRatio > 0.0f ? devicePixelRatio : 1.0f, kMaxPixelsPerCss);
    const float budget = kMaxDesignAreas * design.width * design.height;
    const float area = css.width * css.height * ratio * ratio;
    if (budget > 0.0f && area > budget) {
        ratio *= std::sqrt(budget / area);
    }
    // Rounded down, so the budget holds; never below one pixel.
    return {std::max(1.0f, std::floor(css.width * ratio)),
            std::max(1.0f, std::floor(css.height * ratio))};
}

}  // namespace engine
