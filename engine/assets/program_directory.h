// Where the running program lives, so that a program finds the assets installed beside it both in
// the build tree and after an install.
#pragma once

#include <string>

namespace engine {

// The folder holding this program's executable; empty when it cannot be found.
std::string programDirectory();

}  // namespace engine
