// Turns the page's touch, mouse and key events into the engine's input. The game takes one touch
// at a time: the first finger down is followed until it lifts, other fingers are ignored, and the
// mouse is that same touch when no finger is down. Positions arrive in CSS pixels relative to the
// canvas, the unit of the view's frame, which maps them to design space. Free of browser calls so
// it can be driven directly.
#pragma once

#include "engine/core/engine.h"

namespace engine {

// The engine's key for a DOM KeyboardEvent.key; KeyCode::Other for keys the engine has no name
// for. Escape and Backspace are the back key.
KeyCode keyFromDom(const char* key);

class PageInput {
  public:
    explicit PageInput(Engine& engine) : engine_(engine) {}

    void touchStarted(long id, Vec2 css);
    void touchMoved(long id, Vec2 css);
    // A lifted finger (cancelled: the browser took the touch away).
    void touchEnded(long id, Vec2 css, bool cancelled);

    void mousePressed(Vec2 css);
    void mouseMoved(Vec2 css);
    void mouseReleased(Vec2 css);

    // Ends a held touch where it last was (the page went away before it was lifted).
    void releaseTouch();
    bool touching() const { return source_ != Source::None; }

  private:
    enum class Source { None, Finger, Mouse };

    void deliver(TouchPhase phase, Vec2 css);

    Engine& engine_;
    Source source_ = Source::None;
    long finger_ = 0;
    Vec2 last_;
};

}  // namespace engine
