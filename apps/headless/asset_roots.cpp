// The built-in asset folder of the headless program.
#include "apps/headless/asset_roots.h"

#include <sys/stat.h>

#include "engine/assets/program_directory.h"

namespace {

bool isDirectory(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a folder counts.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string builtAssetDir() {
    const std::string besideProgram = engine::programDirectory() + "/assets";
    // Only the folder beside the program is checked; the fallback is returned as it stands.
    return isDirectory(besideProgram) ? besideProgram : std::string(TANDRELLE_ASSET_DIR);
}
