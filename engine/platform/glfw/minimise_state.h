// What minimising and restoring the window do: the application enters the background (it stops
// the frames and pauses the music) and comes back to the foreground, a touch held when the window
// went away is ended (its release would never arrive), and the frame clock restarts on return so
// that the time away does not arrive as one long frame.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/frame_clock.h"
#include "engine/platform/glfw/window_input.h"

namespace engine {

class MinimiseState {
  public:
    MinimiseState(Application* app, WindowInput& input, FrameClock& clock)
        : app_(app), input_(input), clock_(clock) {}

    // The window system says the window is (or is no longer) minimised, at time now.
    void changed(bool minimised, double now);
    bool minimised() const { return minimised_; }

  private:
    Application* app_;
    WindowInput& input_;
    FrameClock& clock_;
    bool minimised_ = false;
};

}  // namespace engine
