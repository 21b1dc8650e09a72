// The real game over the headless engine with the built assets, drawn by the GL renderer on an
// offscreen context after every frame: the title screen, Start, a stretch of play and back to the
// title, as often as asked. Shared by the memory-flatness test and the level-start benchmark.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/headless_gl/offscreen_gl.h"
#include "engine/render/renderer.h"

namespace e2e {

class LevelRestarts {
  public:
    // Frames a level plays before the way back to the title, and the title frames after it.
    static constexpr int kLevelFrames = 150;
    static constexpr int kTitleFrames = 30;

    // Launches the game and shows its title screen; check ready(), GL may be unavailable.
    LevelRestarts();
    ~LevelRestarts();
    bool ready() const { return renderer_ != nullptr; }
    const std::string& why() const { return why_; }
    const engine::Renderer& renderer() const { return *renderer_; }

    // Taps Start on the title screen, plays kLevelFrames, goes back to the title and shows it for
    // kTitleFrames. Returns the longest frame's work (the game's frame and the draw, in
    // milliseconds) from the tap through the level's frames.
    double restartOnce();
    // Shows the title screen for that many more frames (the next Start comes later on the clock,
    // whose whole seconds seed the game's random choices).
    void stayOnTitle(int frames) { run(frames, nullptr); }

  private:
    // Runs and draws frames, calling before (input for the first of them) inside the first
    // frame's work; returns the longest frame's work in milliseconds.
    double run(int frames, const std::function<void()>& before);

    std::unique_ptr<engine::HeadlessPlatform> platform_;
    std::unique_ptr<engine::OffscreenGl> context_;
    std::unique_ptr<engine::Renderer> renderer_;
    void (*finish_)() = nullptr;  // glFinish
    std::string why_;
};

}  // namespace e2e
