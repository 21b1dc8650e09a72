// A test fixture with a headless engine whose running scene holds a published MainLayer and the
// 1024 x 768 design size: what the surface layer needs to attach and show sprites and labels.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/draw_list.h"
#include "game/host/main_layer.h"
#include "tests/support/headless_engine.h"

class LayerFixture : public ::testing::Test {
  protected:
    LayerFixture();
    ~LayerFixture() override;

    // Back-to-front list of everything visible on the main layer right now.
    std::vector<engine::DrawCommand> visible() const;

    testing_support::HeadlessEngine headless;
    MainLayer* layer = nullptr;
};
