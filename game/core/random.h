// The game's one random sequence: the C library's 48-bit generator, reseeded from the calendar
// time in seconds.
#pragma once

#include <cstdlib>

// The next non-negative 31-bit value of the lrand48 sequence. Inline: a particle burst draws
// tens of thousands in one cycle.
inline int qrand() {
    return static_cast<int>(lrand48());
}
// Reseeds the generator from the current time in seconds.
void qsrand();
