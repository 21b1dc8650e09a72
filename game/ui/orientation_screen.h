// The "Turn your device sideways" screen. While the window is taller than wide, the design is too
// small to play on, so this notice covers the whole window (its margins too) and the game holds
// still: its timers get no time, a touch held when the window turned is ended where it was, and
// touches go nowhere until the window is wide again. It reads the window's shape from the engine's
// view and draws with engine nodes on the view's window layer, so it needs no repaint of the
// frozen game beneath it.
#pragma once

#include <functional>
#include <memory>

#include "game/toolkit/mouse_event.h"

namespace engine {
class Node;
class ColorLayer;
class TextLabel;
}  // namespace engine

class OrientationScreen {
  public:
    // release: hands a release to the game, bypassing this screen (the widget's routing).
    explicit OrientationScreen(std::function<void(const QMouseEvent&)> release);
    // Takes the notice off the view.
    ~OrientationScreen();
    OrientationScreen(const OrientationScreen&) = delete;
    OrientationScreen& operator=(const OrientationScreen&) = delete;

    // Follows the window's shape once a frame of the given seconds; true while the game must hold
    // still (the window is upright).
    bool holdsGame(float seconds);
    // Sees every pointer event before the game; true when the event must not reach it.
    bool takes(const QMouseEvent& event);
    bool showing() const { return upright_; }

  private:
    void show();
    void hide();
    // Places the notice over the view's whole window and turns the phone picture.
    void layout();

    std::function<void(const QMouseEvent&)> release_;
    std::unique_ptr<engine::Node> root_;
    engine::ColorLayer* cover_ = nullptr;
    engine::Node* phone_ = nullptr;
    engine::TextLabel* caption_ = nullptr;
    float clock_ = 0.0f;
    bool upright_ = false;
    // A touch is down and the game has seen its press.
    bool held_ = false;
    // The rest of a touch (its moves and release) goes nowhere: the game saw it end already, or
    // never saw it begin.
    bool swallowRest_ = false;
    QMouseEvent last_;
};
