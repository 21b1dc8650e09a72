// The game's time, read from the engine's clock so that headless runs (virtual clock) repeat
// exactly; the random seed and the surface layer's tick counters both start from it.
#pragma once

#include "game/core/calendar_day.h"

// Seconds since the epoch from the engine's clock (the system clock when no engine runs).
double clockNow();
// The current calendar time in seconds (the engine's clock); the argument is ignored.
long get_time(void* ignored);
// The player's local date from the engine's clock (the system's when no engine runs).
CalendarDay today();
