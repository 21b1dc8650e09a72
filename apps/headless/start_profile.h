// The stored profile a run starts from: a fresh player placed at a level of the pack.
#pragma once

#include <string>

// The store key the game keeps its profile text under.
constexpr const char* kProfileKey = "Mosswick";

// The profile text of a fresh player (sound and music on, score 0, longest chain 3) whose next
// level and best level are the level.
std::string profileAt(int level);
