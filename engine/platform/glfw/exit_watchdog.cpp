// The watchdog thread waits on two pipes with poll: the signal's, and its own that says the close
// has finished. Nothing else wakes it, so a normal run costs one sleeping thread.
#include "engine/platform/glfw/exit_watchdog.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {

// Waits until one of the descriptors is readable or the timeout (-1: none) passes, and leaves
// which in their revents; a signal that interrupts the wait does not end it early.
void waitFor(pollfd* fds, nfds_t count, int timeoutMs) {
    for (pollfd* fd = fds; fd != fds + count; ++fd) {
        fd->events = POLLIN;
        fd->revents = 0;
    }
    const auto start = std::chrono::steady_clock::now();
    int left = timeoutMs;
    while (poll(fds, count, left) < 0 && errno == EINTR) {
        if (timeoutMs >= 0) {
            const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            left = spent.count() >= timeoutMs ? 0 : timeoutMs - static_cast<int>(spent.count());
        }
    }
}

}  // namespace

ExitWatchdog::ExitWatchdog(int arrivals, std::chrono::milliseconds grace,
                           std::function<void()> lastSave, int exitCode)
    : grace_(grace), lastSave_(std::move(lastSave)), exitCode_(exitCode) {
    if (arrivals < 0 || pipe2(finished_, O_CLOEXEC) != 0) {
        logWrite(LogPriority::Warn, "exit",
                 "no exit watchdog: a signal during a frame that does not return cannot end "
                 "the game");
        return;
    }
    thread_ = std::thread([this, arrivals] { watch(arrivals); });
}

ExitWatchdog::~ExitWatchdog() {
    if (thread_.joinable()) {
        const char byte = 'f';
        [[maybe_unused]] const ssize_t written = write(finished_[1], &byte, 1);
        thread_.join();
    }
    for (int end : finished_) {
        if (end >= 0) {
            close(end);
        }
    }
}

void ExitWatchdog::watch(int arrivals) {
    pollfd fds[2] = {{finished_[0], 0, 0}, {arrivals, 0, 0}};
    waitFor(fds, 2, -1);
    if (fds[0].revents != 0) {
        return;
    }
    waitFor(fds, 1, static_cast<int>(grace_.count()));
    if (fds[0].revents != 0) {
        return;
    }
    logPrintf(LogPriority::Warn, "exit",
              "the game did not close within %lld ms of the exit signal: saving what it last "
              "stored and ending",
              static_cast<long long>(grace_.count()));
    lastSave_();
    _exit(exitCode_);
}

}  // namespace engine
