// sigaction handlers that record the signal in a sig_atomic_t and write a byte to a self-pipe.
#include "engine/platform/glfw/exit_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>

namespace engine {

namespace {

constexpr int kExitSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t receivedSignal = 0;
// The pipe's ends; the handler only reads the write end, which is set before the handlers go in.
int pipeEnds[2] = {-1, -1};
volatile std::sig_atomic_t pipeWriteEnd = -1;
struct sigaction previous[std::size(kExitSignals)];

void record(int signal) {
    const int savedErrno = errno;
    receivedSignal = signal;
    if (pipeWriteEnd >= 0) {
        // Non-blocking: a full pipe already holds a wake-up.
        const char byte = 's';
        [[maybe_unused]] const ssize_t written = write(pipeWriteEnd, &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

ExitSignals::ExitSignals() {
    receivedSignal = 0;
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) == 0) {
        pipeWriteEnd = pipeEnds[1];
    }
    struct sigaction action {};
    action.sa_handler = record;
    sigemptyset(&action.sa_mask);
    // The handler makes way for the default action once it has run: a second signal ends the
    // program even when the close hangs.
    action.sa_flags = SA_RESETHAND;
    for (size_t i = 0; i < std::size(kExitSignals); ++i) {
        sigaction(kExitSignals[i], nullptr, &previous[i]);
        if (previous[i].sa_handler != SIG_IGN) {
            sigaction(kExitSignals[i], &action, nullptr);
        }
    }
}

ExitSignals::~ExitSignals() {
    for (size_t i = 0; i < std::size(kExitSignals); ++i) {
        sigaction(kExitSignals[i], &previous[i], nullptr);
    }
    pipeWriteEnd = -1;
    for (int& end : pipeEnds) {
        if (end >= 0) {
            close(end);
            end = -1;
        }
    }
}

int ExitSignals::received() {
    return receivedSignal;
}

int ExitSignals::arrivals() const {
    return pipeEnds[0];
}

}  // namespace engine
