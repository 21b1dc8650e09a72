// The last word on an exit signal. The frame loop ends the game when it next looks at the signal,
// but a frame that never returns (a decoder spinning, a driver stuck) never looks, and the player
// could then end it only by SIGKILL. The watchdog's thread sleeps until the signal's pipe wakes it;
// if the orderly close has not finished within the grace time, it makes what the game last
// handed the store persistent and ends the process with the exit code of an orderly close. It runs
// no game code: the game is not in a state to be called.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace engine {

class ExitWatchdog {
  public:
    // Watches arrivals (a descriptor that turns readable on a signal; -1 watches nothing).
    // lastSave runs on the watchdog's thread and must be safe to call from any thread.
    ExitWatchdog(int arrivals, std::chrono::milliseconds grace, std::function<void()> lastSave,
                 int exitCode);
    // The orderly close has finished: the watchdog stands down (a last save it has begun ends
    // the process).
    ~ExitWatchdog();
    ExitWatchdog(const ExitWatchdog&) = delete;
    ExitWatchdog& operator=(const ExitWatchdog&) = delete;

  private:
    void watch(int arrivals);

    std::chrono::milliseconds grace_;
    std::function<void()> lastSave_;
    int exitCode_;
    int finished_[2] = {-1, -1};  // the pipe the destructor wakes the thread with
    std::thread thread_;
};

}  // namespace engine
