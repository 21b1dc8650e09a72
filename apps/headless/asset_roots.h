// Where the headless program finds the game's built assets.
#pragma once

#include <string>

// "assets" next to the program when that folder exists, otherwise the build's asset folder.
std::string builtAssetDir();
