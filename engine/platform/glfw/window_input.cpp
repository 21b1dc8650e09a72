// Mouse-as-touch and key translation for the desktop window.
#include "engine/platform/glfw/window_input.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace engine {

KeyCode keyFromGlfw(int glfwKey) {
    switch (glfwKey) {
        case GLFW_KEY_ESCAPE:
        case GLFW_KEY_BACKSPACE:
            return KeyCode::Back;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            return KeyCode::Enter;
        case GLFW_KEY_SPACE:
            return KeyCode::Space;
        // Keys without a case share one code, so the engine cannot tell them apart.
        default:
            return KeyCode::Other;
    }
}

void WindowInput::setSizes(Size window, Size framebuffer) {
    window_ = window;
    framebuffer_ = framebuffer;
}

Vec2 WindowInput::toPixel() const {
    // A minimised window reports zero sizes; keep the cursor as it is then.
    if (window_.width <= 0 || window_.height <= 0) {
        return cursor_;
    }
    // With a window 1024 wide and a framebuffer 2048 wide, a cursor at x = 300 becomes pixel 600.
    return {cursor_.x * framebuffer_.width / window_.width,
            cursor_.y * framebuffer_.height / window_.height};
}

void WindowInput::touch(TouchPhase phase) {
    const View* view = engine_.view();
    const Vec2 pixel = toPixel();
    // The id is 0 for every event, since the mouse is a single touch. Without a view the position
    // stays in pixels.
    engine_.input().touch(phase, 0, view ? view->windowToDesign(pixel) : pixel);
}

void WindowInput::mouseButton(int button, int action) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) {
        return;
    }
    // A press during a held touch is ignored, so Began is not sent twice without an Ended between.
    if (action == GLFW_PRESS && !touching_) {
        touching_ = true;
        touch(TouchPhase::Began);
    } else if (action == GLFW_RELEASE) {
        releaseTouch();
    }
}

void WindowInput::releaseTouch() {
    if (touching_) {
        // Cleared before the event goes out, so a handler that leads back here cannot end the same
        // touch twice.
        touching_ = false;
        touch(TouchPhase::Ended);
    }
}

void WindowInput::cursorMoved(double x, double y) {
    // Stored even with no button down: a button event carries no position, so the next Began takes
    // it from here.
    cursor_ = {static_cast<float>(x), static_cast<float>(y)};
    if (touching_) {
        touch(TouchPhase::Moved);
    }
}

void WindowInput::key(int glfwKey, int action) {
    const KeyCode code = keyFromGlfw(glfwKey);
    if (action == GLFW_PRESS) {
        engine_.input().keyPressed(code);
    } else if (action == GLFW_RELEASE) {
        engine_.input().keyReleased(code);
    }
}

}  // namespace engine
