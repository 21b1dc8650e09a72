// Single-touch and keyboard dispatch. Listeners are tried in priority order (lower first, ties in
// order of registration). One touch at a time: the first listener whose began-callback claims a
// touch gets its moves and its end; other touches that begin meanwhile are ignored.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    int id = 0;
    Vec2 location;  // design space, origin bottom left
};

// Key codes the platforms deliver. Back is the platform's back or escape key.
enum class KeyCode : int { None = 0, Back = 6, Enter = 35, Space = 59, Other = 1000 };

struct TouchListener {
    int priority = 0;
    std::function<bool(const Touch&)> began;  // true claims the touch
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
};

struct KeyListener {
    int priority = 0;
    std::function<void(KeyCode)> pressed;
    std::function<void(KeyCode)> released;
};

class InputDispatcher {
public:
    using ListenerId = int;
    ListenerId addTouchListener(TouchListener listener);
    ListenerId addKeyListener(KeyListener listener);
    void removeListener(ListenerId id);

    void touch(TouchPhase phase, int touchId, Vec2 designLocation);
    void keyPressed(KeyCode code);
    void keyReleased(KeyCode code);
    bool touchActive() const { return claimedBy_ != 0; }

private:
    struct TouchEntry {
        ListenerId id;
        int order;
        TouchListener listener;
    };
    struct KeyEntry {
        ListenerId id;
        int order;
        KeyListener listener;
    };
    ListenerId nextId_ = 1;
    std::vector<TouchEntry> touches_;
    std::vector<KeyEntry> keys_;
    ListenerId claimedBy_ = 0;
    int claimedTouch_ = 0;
};

}  // namespace engine
