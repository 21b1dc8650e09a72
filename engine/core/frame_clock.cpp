// Frame intervals from a monotonic time source.
#include "engine/core/frame_clock.h"

namespace engine {

float FrameClock::tick(double now) {
    // A clock that steps back (it should not) gives an empty frame rather than a negative one.
    const double dt = now > last_ ? now - last_ : 0.0;
    last_ = now;
    return static_cast<float>(dt);
}

}  // namespace engine
