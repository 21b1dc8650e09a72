// The frame clock of a window or page: the seconds between two displayed frames, measured on a
// monotonic clock. While the window is minimised (or the page hidden) no frames run, and the time
// spent there must not arrive as one huge frame afterwards, so resuming restarts the measurement.
#pragma once

namespace engine {

class FrameClock {
  public:
    explicit FrameClock(double now) : last_(now) {}
    // Seconds since the previous frame (or since the start or the last resume).
    float tick(double now);
    // Restarts the measurement at now; the next tick counts from here.
    void resume(double now) { last_ = now; }

  private:
    double last_;
};

}  // namespace engine
