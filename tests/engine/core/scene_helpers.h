// Small helpers for the scene tests: in-memory textures, a log capture, the shipped font, and
// lookups in a draw list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/draw_list.h"
#include "engine/core/font.h"
#include "engine/core/log.h"
#include "engine/core/texture.h"

namespace scene_tests {

// A texture of w x h opaque white texels.
std::shared_ptr<engine::Texture> makeTexture(int w, int h);

// The font the game ships, at a pixel size; fails the calling test when it cannot be loaded.
std::shared_ptr<const engine::Font> shippedFont(float pixelSize);

// Collects log lines for its lifetime.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    std::vector<std::string> lines_;
    engine::LogSink previous_;
};

// The nodes of the commands, in list order.
std::vector<const engine::Node*> nodesOf(const std::vector<engine::DrawCommand>& list);

// The draw list of a tree, freshly built.
std::vector<engine::DrawCommand> drawListOf(const engine::Node& root);

}  // namespace scene_tests
