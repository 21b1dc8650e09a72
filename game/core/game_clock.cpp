// The game's time over the engine's clock.
#include "game/core/game_clock.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/engine.h"

double clockNow() {
    if (engine::Engine::exists()) {
        return engine::Engine::instance().clock().now();
    }
    return engine::SystemClock().now();
}

long get_time(void*) {
    return static_cast<long>(std::floor(clockNow()));
}
