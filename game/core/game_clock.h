// The game's time, read from the engine's clock so that headless runs (virtual clock) repeat
// exactly; the random seed and the surface layer's tick counters both start from it.
#pragma once

// Seconds since the epoch from the engine's clock (the system clock when no engine runs).
double clockNow();
// The current calendar time in seconds (the engine's clock); the argument is ignored.
long get_time(void* ignored);
