// The autoplayer: plays levels FIRST..LAST of the shipped pack like a player, from a profile that
// places the player at FIRST, through the touch path only, and prints one JSON line a level. The
// levels after the pack are played the same way from a finished pack (those before FIRST won),
// through the map; the daily level once, from the title's Daily, over the store as it is.
#pragma once

#include "apps/headless/data_dir.h"
#include "apps/headless/options.h"

// Exit code of a run in which a level was lost.
constexpr int kAutoplayLevelLost = 4;
// Exit code of a run in which a level of the range could not be set up.
constexpr int kAutoplayLevelNotLoaded = 5;

// Plays options.autoplayFirst..autoplayLast over the data folder, whose profile it writes. Returns
// 0 when every level was won, kAutoplayLevelLost when one was lost, kAutoplayLevelNotLoaded when
// one failed to load, 2 when the range lies beyond the pack and kProgressNotSaved when the profile
// cannot be stored or the progress made did not reach the data folder.
int runAutoplay(const Options& options, const DataDir& dataDir);
