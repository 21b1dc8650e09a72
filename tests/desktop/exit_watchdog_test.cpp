// The exit watchdog with a frame loop that never returns: an exit signal must still end the
// process with the usual exit code, with what the game last handed the store on disk; a close
// that finishes in time must not be cut short, and a run without a signal never saves from it.
#include "engine/platform/glfw/exit_watchdog.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/platform/glfw/exit_signals.h"
#include "engine/store/key_value_store.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

// A frame that never returns; the handler's signal does not end it.
[[noreturn]] void blockForever() {
    for (;;) {
        pause();
    }
}

TEST(ExitWatchdog, ASignalDuringAFrameThatNeverReturnsSavesAndExits) {
    testing_support::TempDir dir;
    const std::string path = dir.file("store.kv");
    EXPECT_EXIT(
        {
            const engine::ExitSignals signals;
            engine::FileKeyValueStore store(path, "tandrelle", engine::Saving::InBackground);
            const engine::ExitWatchdog watchdog(
                signals.arrivals(), 200ms, [&store] { store.flush(); }, 0);
            // Handed to the writer just before the frame that hangs: the watchdog must wait for
            // it rather than end the process under it.
            for (int i = 0; i <= 50; ++i) {
                store.setString("Mosswick", std::to_string(i) + ",2,3,4,5,6");
            }
            kill(getpid(), SIGTERM);
            blockForever();
        },
        ::testing::ExitedWithCode(0), "did not close within 200 ms of the exit signal");
    engine::FileKeyValueStore reopened(path, "tandrelle");
    EXPECT_EQ(reopened.getString("Mosswick"), "50,2,3,4,5,6");
}

TEST(ExitWatchdog, ACloseThatFinishesInTimeIsNotCutShort) {
    const engine::ExitSignals signals;
    std::atomic<bool> saved{false};
    const auto start = std::chrono::steady_clock::now();
    {
        const engine::ExitWatchdog watchdog(
            signals.arrivals(), 5s, [&saved] { saved = true; }, 3);
        kill(getpid(), SIGTERM);
        EXPECT_EQ(engine::ExitSignals::received(), SIGTERM);
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_FALSE(saved);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

TEST(ExitWatchdog, WithoutASignalItNeverSaves) {
    const engine::ExitSignals signals;
    std::atomic<bool> saved{false};
    {
        const engine::ExitWatchdog watchdog(
            signals.arrivals(), 10ms, [&saved] { saved = true; }, 3);
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(engine::ExitSignals::received(), 0);
}

}  // namespace
