// Calendar time for the game: the system clock, or a virtual clock that headless runs advance
// frame by frame so that runs repeat exactly.
#pragma once

#include <optional>

namespace engine {

// A date of the player's calendar (month 1..12, day 1..31).
struct LocalDate {
    int year = 1970;
    int month = 1;
    int day = 1;
};

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since the epoch.
    virtual double now() const = 0;
    // Today's date where the player lives.
    virtual LocalDate localDate() const = 0;
};

class SystemClock : public Clock {
  public:
    double now() const override;
    // The system's time zone (in a web page, the browser's).
    LocalDate localDate() const override;
};

class VirtualClock : public Clock {
  public:
    explicit VirtualClock(double start) : now_(start) {}
    double now() const override { return now_; }
    void advance(double seconds) { now_ += seconds; }
    // The date set, else the UTC date of the virtual now (runs repeat in every time zone).
    LocalDate localDate() const override;
    void setLocalDate(std::optional<LocalDate> date) { date_ = date; }

  private:
    double now_;
    std::optional<LocalDate> date_;
};

}  // namespace engine
