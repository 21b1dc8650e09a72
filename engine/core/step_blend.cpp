// The step clock: a fraction of a step anchored at one time and read at a later one.
#include "engine/core/step_blend.h"

#include <algorithm>

namespace engine {

void StepClock::anchor(float fraction, float stepSeconds, double now) {
    fraction_ = stepSeconds > 0.0f ? std::clamp(fraction, 0.0f, 1.0f) : 1.0f;
    stepSeconds_ = stepSeconds;
    anchoredAt_ = now;
}

StepBlend StepClock::at(double now) const {
    if (fraction_ >= 1.0f) {
        return {step_, 1.0f};
    }
    const double since = std::max(0.0, now - anchoredAt_);
    const double fraction = fraction_ + since / stepSeconds_;
    return {step_, fraction >= 1.0 ? 1.0f : static_cast<float>(fraction)};
}

}  // namespace engine
