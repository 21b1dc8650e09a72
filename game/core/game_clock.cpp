// The game's time over the engine's clock.
#include "game/core/game_clock.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/engine.h"

// The engine may not exist yet, so exists() is asked before instance(); otherwise a temporary
// SystemClock answers.
double clockNow() {
    if (engine::Engine::exists()) {
        return engine::Engine::instance().clock().now();
    }
    return engine::SystemClock().now();
}

CalendarDay today() {
    const engine::LocalDate date = engine::Engine::exists()
                                       ? engine::Engine::instance().clock().localDate()
                                       : engine::SystemClock().localDate();
    return CalendarDay{date.year, date.month, date.day};
}

// floor rounds down before the epoch too: -0.5 gives -1, where the cast alone would give 0.
long get_time(void*) {
    return static_cast<long>(std::floor(clockNow()));
}
