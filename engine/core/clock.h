// Calendar time for the game: the system clock, or a virtual clock that headless runs advance
// frame by frame so that runs repeat exactly.
#pragma once

namespace engine {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since the epoch.
    virtual double now() const = 0;
};

class SystemClock : public Clock {
  public:
    double now() const override;
};

class VirtualClock : public Clock {
  public:
    explicit VirtualClock(double start) : now_(start) {}
    double now() const override { return now_; }
    void advance(double seconds) { now_ += seconds; }

  private:
    double now_;
};

}  // namespace engine
