// Runs the game on the headless backend: launch, the scripted events frame by frame, shut-down.
#pragma once

#include <vector>

#include "apps/headless/options.h"
#include "apps/headless/script.h"
#include "engine/platform/headless/headless_platform.h"

// The headless backend's settings for a run over the data folder: the seed as the clock's start,
// the asset folders asked for, then the built assets.
engine::HeadlessOptions headlessOptions(const Options& options, const std::string& dataDir);

struct RunResult {
    long long frames = 0;             // frames run
    bool screenshotsWritten = false;  // every screenshot asked for was written
    bool progressSaved = false;       // the store's last save reached the data folder
};

// Launches over the data folder, runs up to options.frames frames (fewer when the game ends the
// engine), writes the screenshots asked for, shuts down so the game's exit runs, and dumps the
// store when asked.
RunResult runGame(const Options& options, const std::string& dataDir,
                  const std::vector<ScriptEvent>& events);
