// The game's one random sequence: the C library's 48-bit generator, reseeded from the calendar
// time in seconds.
#pragma once

// The next non-negative 31-bit value of the lrand48 sequence.
int qrand();
// Reseeds the generator from the current time in seconds.
void qsrand();
