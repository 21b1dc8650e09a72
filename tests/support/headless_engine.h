// A headless engine for a test: a fresh asset folder holding the built font and what the test adds,
// the game's search paths, an in-memory store unless a data folder is given.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/headless/headless_platform.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

class HeadlessEngine {
  public:
    explicit HeadlessEngine(const std::string& dataDir = "");
    engine::HeadlessPlatform& platform() { return *platform_; }
    engine::Engine& engine() { return platform_->engine(); }
    // The test's own asset folder (searched before the built assets).
    const TempDir& assets() const { return assets_; }
    // Writes a solid PNG of w x h into the test's "images" folder.
    void addPicture(const std::string& name, int w, int h, uint32_t rgba = 0xff8040ffu);

  private:
    TempDir assets_;
    std::unique_ptr<engine::HeadlessPlatform> platform_;
};

}  // namespace testing_support
