// The desktop game: the real game in a resizable window, with the mouse as the touch and Escape or
// Backspace as the back key. The profile is kept in the user's data folder (or --data-dir) and
// the assets are found in the "assets" folder beside the program.
//
//   tandrelle [--data-dir DIR] [--asset-dir DIR]...
//
// Exit codes: 0 after the window closed, the game quit or SIGTERM, SIGINT or SIGHUP ended it (each
// saves the progress), 1 when no window can be opened, 2 for a bad command line.
#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "apps/app_info.h"
#include "apps/desktop/options.h"
#include "engine/assets/program_directory.h"
#include "engine/platform/glfw/glfw_platform.h"
#include "engine/store/key_value_store.h"
#include "game/host/app_delegate.h"
#include "game/media/java_bridge.h"

int main(int argc, char** argv) {
    setJavaBridge(kNoJavaVmBridge);
    DesktopOptions options;
    bool helpOnly = false;
    if (!parseDesktopOptions(argc, argv, &options, &helpOnly)) {
        printDesktopUsage(stderr);
        return 2;
    }
    if (helpOnly) {
        printDesktopUsage(stdout);
        return 0;
    }
    engine::GlfwOptions platform;
    platform.app = tandrelleAppInfo();
    const std::string dataDir =
        options.dataDir.empty() ? engine::defaultDataDirectory(platform.app.name) : options.dataDir;
    platform.storePath = dataDir + "/store.kv";
    platform.assetRoots = options.assetDirs;
    const std::string builtIn = engine::programDirectory() + "/assets";
    struct stat info {};
    if (stat(builtIn.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        std::fprintf(stderr, "tandrelle: no asset folder at %s\n", builtIn.c_str());
    }
    platform.assetRoots.push_back(builtIn);

    engine::GlfwPlatform game(std::move(platform));
    if (game.run(std::make_unique<AppDelegate>()) != 0) {
        std::fprintf(stderr,
                     "tandrelle: cannot open a window with an OpenGL context (without a display, "
                     "tandrelle-headless runs the game)\n");
        return 1;
    }
    return 0;
}
