// --dump-level: writes a generated level's scene text (a one-level pack the scene reader takes)
// to a file, without running the game.
#pragma once

#include "apps/headless/options.h"

// Exit code when the level cannot be made or its file cannot be written.
constexpr int kLevelNotDumped = 7;

// Makes the level and writes it; 0 on success, kLevelNotDumped with a message otherwise.
int dumpGeneratedLevel(const GeneratedLevelName& name, const std::string& path);
