#include "tests/support/headless_engine.h"

#include "tests/support/pictures.h"

namespace testing_support {

HeadlessEngine::HeadlessEngine(const std::string& dataDir) {
    engine::HeadlessOptions options;
    options.dataDir = dataDir;
    options.assetRoots = {assets_.path(), builtAssetDir()};
    platform_ = std::make_unique<engine::HeadlessPlatform>(options);
    platform_->engine().assets().setSearchPaths({"images", "music", "sounds"});
}

void HeadlessEngine::addPicture(const std::string& name, int w, int h, uint32_t rgba) {
    writeSolidPng(assets_.file("images/" + name), w, h, rgba);
}

}  // namespace testing_support
