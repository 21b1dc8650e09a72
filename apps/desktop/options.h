// The desktop program's command line: where the profile store lives and which asset folders are
// searched before the built-in ones.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct DesktopOptions {
    std::string dataDir;  // empty: the user's data folder
    std::vector<std::string> assetDirs;
};

void printDesktopUsage(FILE* out);
// Reads the command line; prints what is wrong and returns false on a bad one. "--help" sets
// *helpOnly.
bool parseDesktopOptions(int argc, char** argv, DesktopOptions* options, bool* helpOnly);
