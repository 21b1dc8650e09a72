// Runs the game on the headless backend: launch, the scripted events frame by frame, shut-down.
#pragma once

#include <vector>

#include "apps/headless/options.h"
#include "apps/headless/script.h"

// Launches over the data folder, runs up to options.frames frames (fewer when the game ends the
// engine), shuts down so the game's exit runs, dumps the store when asked; returns the number of
// frames run. Writes the screenshots asked for; *screenshotsWritten tells whether all were.
long long runGame(const Options& options, const std::string& dataDir,
                  const std::vector<ScriptEvent>& events, bool* screenshotsWritten);
