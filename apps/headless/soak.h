// The soak: a long run of random play through every screen of the game (title, play, pause,
// help, options, hints, the result dialogs), for finding crashes, sanitizer reports and memory
// growth. The same seed gives the same run.
#pragma once

#include "apps/headless/data_dir.h"
#include "apps/headless/options.h"

// Delivers options.soakEvents events (touches, back keys, native calls) over the data folder and
// prints one JSON line: events, frames, levels started, won and failed, chains, screens entered
// and peak memory. Returns 0, kProgressNotSaved when the profile cannot be stored or the progress
// did not reach the data folder, or 6 when the game ended the engine before the events were
// delivered.
int runSoak(const Options& options, const DataDir& dataDir);
