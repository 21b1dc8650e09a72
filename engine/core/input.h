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
    template <class Listener>
    struct Entry {
        ListenerId id;  // also the order of registration
        Listener listener;
        bool removed = false;
    };
    using TouchEntry = Entry<TouchListener>;
    using KeyEntry = Entry<KeyListener>;

    using KeyCallback = std::function<void(KeyCode)> KeyListener::*;
    void dispatchKey(KeyCode code, KeyCallback which);
    // Ends a dispatch; the outermost one tidies the lists.
    void endDispatch();
    // Drops removed listeners and files the ones added during a dispatch.
    void tidy();
    // The listener that claimed the touch with this id, if it is still registered.
    const TouchListener* claimant(int touchId) const;

    ListenerId nextId_ = 1;
    // Listeners in dispatch order. While a dispatch runs they are only marked when removed, and new
    // ones wait in addedTouches_ and addedKeys_, so no callback is moved or destroyed while it
    // runs.
    std::vector<TouchEntry> touches_;
    std::vector<KeyEntry> keys_;
    std::vector<TouchEntry> addedTouches_;
    std::vector<KeyEntry> addedKeys_;
    int dispatching_ = 0;
    ListenerId claimedBy_ = 0;
    int claimedTouch_ = 0;
};

}  // namespace engine
