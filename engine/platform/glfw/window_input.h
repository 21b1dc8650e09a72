// Turns the window's mouse and keyboard into the engine's input: the left mouse button is the one
// touch (press, drag, release), Escape and Backspace are the back key. The cursor arrives in window
// coordinates, which differ from framebuffer pixels on high-density screens, so positions are
// scaled to pixels before the view maps them to design space. Free of GLFW calls so it can be
// driven without a window.
#pragma once

#include "engine/core/engine.h"

namespace engine {

// The engine's key for a GLFW key code; KeyCode::Other for keys the engine has no name for.
KeyCode keyFromGlfw(int glfwKey);

class WindowInput {
  public:
    explicit WindowInput(Engine& engine) : engine_(engine) {}

    // Window size in window coordinates and framebuffer size in pixels.
    void setSizes(Size window, Size framebuffer);
    // A GLFW mouse button event (button and action as GLFW numbers them).
    void mouseButton(int button, int action);
    // The cursor moved to (x, y) in window coordinates; a move of the touch while the button is
    // down.
    void cursorMoved(double x, double y);
    // A GLFW key event; repeats are dropped so one press gives one release.
    void key(int glfwKey, int action);
    // Ends a held touch where the cursor last was (the window lost the button's release).
    void releaseTouch();
    bool touching() const { return touching_; }

  private:
    Vec2 toPixel() const;
    void touch(TouchPhase phase);

    Engine& engine_;
    Size window_{1, 1};
    Size framebuffer_{1, 1};
    Vec2 cursor_;
    bool touching_ = false;
};

}  // namespace engine
