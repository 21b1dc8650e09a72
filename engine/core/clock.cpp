// The system clock: wall-clock seconds since the epoch and the local date.
#include "engine/core/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

namespace {

LocalDate dateOf(const std::tm& parts) {
    // tm counts years from 1900 and months from 0, so a tm of 124, 0, 5 becomes 2024, 1, 5.
    return LocalDate{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

}  // namespace

double SystemClock::now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

LocalDate SystemClock::localDate() const {
    const std::time_t seconds = std::time(nullptr);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return dateOf(parts);
}

LocalDate VirtualClock::localDate() const {
    if (date_) {
        return *date_;
    }
    // Rounds down rather than toward zero, so times before the epoch keep their day: -0.5 becomes
    // -1, which is 31 December 1969, not 1 January 1970.
    const std::time_t seconds = static_cast<std::time_t>(std::floor(now_));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    return dateOf(parts);
}

}  // namespace engine
