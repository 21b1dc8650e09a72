// sigaction handlers that record the signal in a sig_atomic_t.
#include "engine/platform/glfw/exit_signals.h"

#include <signal.h>

#include <csignal>
#include <iterator>

namespace engine {

namespace {

constexpr int kExitSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t receivedSignal = 0;
struct sigaction previous[std::size(kExitSignals)];

void record(int signal) {
    receivedSignal = signal;
}

}  // namespace

ExitSignals::ExitSignals() {
    receivedSignal = 0;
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
}

int ExitSignals::received() {
    return receivedSignal;
}

}  // namespace engine
