// Interval callbacks per owner, advanced once per frame. A callback receives the seconds elapsed
// since it last ran (or since it was scheduled).
#pragma once

#include <functional>
#include <vector>

namespace engine {

class Scheduler {
  public:
    using Callback = std::function<void(float elapsedSeconds)>;

    // Runs callback whenever at least intervalSeconds have gone by since it last ran (0 = every
    // frame). Scheduling the same owner again replaces its callback.
    void schedule(const void* owner, float intervalSeconds, Callback callback);
    void unschedule(const void* owner);
    bool isScheduled(const void* owner) const;
    // Advances every entry by one frame of dt seconds; entries scheduled from inside a callback
    // start counting from the next frame.
    void advance(float dt);

  private:
    struct Entry {
        const void* owner;
        float interval;
        float elapsed;
        Callback callback;
        bool removed;
    };
    // Entries scheduled during advance() wait in added_ so that entries_ never moves while one of
    // its callbacks runs; removals during advance() only mark the entry.
    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    bool advancing_ = false;
};

}  // namespace engine
