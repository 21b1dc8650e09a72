// Command-line parsing of the desktop program.
#include "apps/desktop/options.h"

#include <cstring>

void printDesktopUsage(FILE* out) {
    std::fprintf(out,
                 "usage: tandrelle [--data-dir DIR] [--asset-dir DIR]...\n"
                 "  --data-dir DIR   keep the profile store in DIR (default: the user's data "
                 "folder)\n"
                 "  --asset-dir DIR  search DIR for assets before the built-in ones "
                 "(repeatable)\n");
}

// Options are stored as they are met, so a false return can leave *options partly filled.
bool parseDesktopOptions(int argc, char** argv, DesktopOptions* options, bool* helpOnly) {
    *helpOnly = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Help ends the parsing at once: "--help --bogus" succeeds, while "--bogus --help" fails
        // at its first word.
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            *helpOnly = true;
            return true;
        }
        const bool dataDir = std::strcmp(arg, "--data-dir") == 0;
        const bool assetDir = std::strcmp(arg, "--asset-dir") == 0;
        if (!dataDir && !assetDir) {
            std::fprintf(stderr, "tandrelle: unknown option %s\n", arg);
            return false;
        }
        // An empty value is refused because an empty dataDir already means the default folder. Any
        // other word is taken as the value, even "--help".
        if (i + 1 >= argc || argv[i + 1][0] == '\0') {
            std::fprintf(stderr, "tandrelle: %s needs a folder\n", arg);
            return false;
        }
        const char* value = argv[++i];
        if (dataDir) {
            // A repeated --data-dir replaces the earlier one, whereas asset folders add up in the
            // order given.
            options->dataDir = value;
        } else {
            options->assetDirs.push_back(value);
        }
    }
    return true;
}
