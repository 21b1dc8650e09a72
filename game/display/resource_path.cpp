// The resource folders' prefix.
#include "game/display/resource_path.h"

std::string gameResourcePath;
