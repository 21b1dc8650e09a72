// The whole game on the headless platform, drawn by the GL renderer on an offscreen llvmpipe
// context after every frame with the engine's step blend, as the desktop program draws it: for
// tests of what a player's screen shows frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/headless_gl/offscreen_gl.h"
#include "engine/render/renderer.h"

class GameScene;

class DrawnGame {
  protected:
    // Launches the game; skips the test without an offscreen GL.
    void launch();
    void shutdown();
    // Runs one frame of the given length and draws it; whether it drew a new picture.
    bool drawnFrame(float seconds);
    // A press, three frames, a release and three frames, each of the given length.
    void tapAt(engine::Vec2 at, float seconds);
    GameScene& scene() const;

    std::unique_ptr<engine::HeadlessPlatform> platform_;
    std::unique_ptr<engine::OffscreenGl> context_;
    std::unique_ptr<engine::Renderer> renderer_;
};
