// SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, Ctrl+C in a terminal) end the desktop game the
// way closing its window does, so the game's exit saves the player's progress. The handler only
// records the signal and writes a byte to a pipe, which is all a handler may safely do; the frame
// loop looks at the record and takes the normal close path, and the pipe wakes the exit watchdog
// for a frame that never returns to look. A second signal of the same kind ends the program at
// once, for a close that hangs.
#pragma once

namespace engine {

class ExitSignals {
  public:
    // Installs the handlers, except for a signal that was ignored at start (as under nohup).
    ExitSignals();
    // Puts back what was there before.
    ~ExitSignals();
    ExitSignals(const ExitSignals&) = delete;
    ExitSignals& operator=(const ExitSignals&) = delete;

    // The signal that asked the program to end since the handlers were installed, or 0.
    static int received();
    // A descriptor that becomes readable when a signal arrives; -1 when no pipe could be made.
    int arrivals() const;
};

}  // namespace engine
