// Where the running program lives, so that its assets are found beside it both in the build tree
// and after an install.
#pragma once

#include <string>

// The folder holding this program's executable; empty when it cannot be found.
std::string programDirectory();
