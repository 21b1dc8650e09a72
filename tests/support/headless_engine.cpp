#include "tests/support/headless_engine.h"

#include "tests/support/pictures.h"

#include <filesystem>

namespace testing_support {

HeadlessEngine::HeadlessEngine(const std::string& dataDir) {
    // Only the built font: a test brings every picture, sound and level it means to have, so that
    // a picture it leaves out is really missing.
    std::filesystem::create_directory_symlink(builtAssetDir() + "/fonts", assets_.file("fonts"));
    engine::HeadlessOptions options;
    options.dataDir = dataDir;
    options.assetRoots = {assets_.path()};
    platform_ = std::make_unique<engine::HeadlessPlatform>(options);
    platform_->engine().assets().setSearchPaths({"images", "music", "sounds"});
}

void HeadlessEngine::addPicture(const std::string& name, int w, int h, uint32_t rgba) {
    writeSolidPng(assets_.file("images/" + name), w, h, rgba);
}

}  // namespace testing_support
