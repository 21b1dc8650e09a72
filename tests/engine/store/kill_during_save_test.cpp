// A process that saves the store without pause is killed with SIGKILL, again and again, at random
// moments of its saves. After every kill the next start must find the store intact, holding one
// whole save of the killed process, and no temporary file may be left once it has started.
// TANDRELLE_STORE_KILLS sets the number of kills (scripts/store-kill-test runs 1000).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/store/key_value_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::FileKeyValueStore;

// The application the stores belong to, named in their header: the game's, so that the files
// written are the game's own format.
constexpr const char* kApp = "tandrelle";

// Large enough that a kill often finds a save half written.
constexpr size_t kBodySize = 256 * 1024;

// Save number `save` of the process killed in round `round`.
std::string payload(int round, long save) {
    return std::to_string(round) + ":" + std::to_string(save) + ":" +
           std::string(kBodySize, static_cast<char>('a' + save % 26)) + ":end";
}

// Whether value is one whole payload of the given round.
bool isWholeSave(const std::string& value, int round) {
    const size_t first = value.find(':');
    const size_t second = value.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos ||
        value.compare(0, first, std::to_string(round)) != 0) {
        return false;
    }
    return value == payload(round, std::atol(value.c_str() + first + 1));
}

int temporaryFiles(const std::string& dir) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        n += entry.path().filename().string().find(".tmp-") != std::string::npos;
    }
    return n;
}

// Saves until killed; tells the parent through ready once the first save is in place.
[[noreturn]] void saveForever(const std::string& path, int round, int ready) {
    FileKeyValueStore store(path, kApp);
    for (long save = 1;; ++save) {
        if (!store.setString("save", payload(round, save))) {
            _exit(1);
        }
        if (save == 1 && (::write(ready, "s", 1) != 1 || ::close(ready) != 0)) {
            _exit(1);
        }
    }
}

TEST(KillDuringSave, NoTornStoreAndNoTemporaryFileAfterTheNextStart) {
    const char* setting = std::getenv("TANDRELLE_STORE_KILLS");
    const int kills = setting ? std::atoi(setting) : 50;
    testing_support::TempDir dir;
    const std::string path = dir.file("store.kv");
    std::mt19937 random(13);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    int torn = 0, foundMidSave = 0, leftAfterStart = 0;
    for (int round = 0; round < kills; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            saveForever(path, round, ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(started) << "round " << round << ": the saving process failed to save";
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the saving process ended";

        foundMidSave += temporaryFiles(dir.path()) > 0;
        testing_support::LogCapture log;
        const FileKeyValueStore next(path, kApp);
        if (!isWholeSave(next.getString("save"), round)) {
            ++torn;
            ADD_FAILURE() << "round " << round << ": the store is torn; "
                          << (log.lines().empty() ? "" : log.lines()[0].text);
        }
        leftAfterStart += temporaryFiles(dir.path());
    }
    std::printf(
        "kills %d, torn stores %d, kills during a write (temporary file found) %d, "
        "temporary files left after the next start %d\n",
        kills, torn, foundMidSave, leftAfterStart);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(leftAfterStart, 0);
}

}  // namespace
