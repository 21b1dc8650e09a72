// The application's side of the engine lifecycle: the launch settings (view, frame interval,
// design resolution, search paths), the game's scene, background and foreground, and the game's
// shut-down when the application object goes away.
#pragma once

#include "engine/core/engine.h"

class AppDelegate : public engine::Application {
  public:
    // Runs exitGame().
    ~AppDelegate() override;

    // 8 bits per colour channel and alpha, 24-bit depth, 8-bit stencil.
    engine::ContextAttributes contextAttributes() const override;
    // Configures the engine's view and assets, then creates and runs the game's scene.
    void launched() override;
    // Freezes the frames (and so every game timer) and pauses the music.
    void enteredBackground() override;
    // Resumes the frames and the music.
    void enteredForeground() override;
};
