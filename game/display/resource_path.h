// The prefix of the resource folders (schemes/, bonus/, tools/) that picture paths start with.
// The game widget sets it from the path the host hands it (GameWidget::resourcePath is this
// string); the host hands an empty one, so the asset search paths find the folders.
#pragma once

#include <string>

extern std::string gameResourcePath;
