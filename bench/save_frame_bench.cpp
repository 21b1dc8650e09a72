// The level-end save on the frame thread: the game stores its profile text once a level ends, and
// this times that call on a real disk folder, as the frame sees it, for both ways the file store
// saves: on the caller's thread (two fsync calls inside the frame) and on its writer thread. It
// then checks that the newest text is the one on disk. Exits with status 1 when the background
// save's slowest call reaches the goal or the file is wrong.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/key_value_store.h"

namespace {

using Clock = std::chrono::steady_clock;

// The application the stores belong to, named in their header: the game's, so that the files
// written are the game's own format.
constexpr const char* kApp = "tandrelle";

constexpr int kSaves = 40;
// Level ends come seconds apart; a pause lets each write finish as in play.
constexpr auto kBetweenSaves = std::chrono::milliseconds(30);
constexpr double kGoalMs = 1.0;
constexpr const char* kProfileKey = "Mosswick";

struct Figures {
    double medianMs = 0;
    double maxMs = 0;
};

std::string profileText(int level) {
    return "1,1," + std::to_string(level) + "," + std::to_string(level * 1234) + ",7," +
           std::to_string(level);
}

Figures timeSaves(const std::string& path, engine::Saving saving, bool* newestOnDisk) {
    std::vector<double> samples;
    {
        engine::FileKeyValueStore store(path, kApp, saving);
        for (int i = 1; i <= kSaves; ++i) {
            const Clock::time_point start = Clock::now();
            store.setString(kProfileKey, profileText(i));
            samples.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            std::this_thread::sleep_for(kBetweenSaves);
        }
        store.flush();
    }
    *newestOnDisk =
        engine::FileKeyValueStore(path, kApp).getString(kProfileKey) == profileText(kSaves);
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples.back()};
}

}  // namespace

int main(int argc, char** argv) {
    // The folder must be on the disk the game saves to, not a memory file system.
    const std::string folder = argc > 1 ? argv[1] : "save_frame_bench.data";
    std::filesystem::remove_all(folder);
    bool ok = true;
    const struct {
        engine::Saving saving;
        const char* name;
    } modes[] = {{engine::Saving::OnCaller, "on the frame thread"},
                 {engine::Saving::InBackground, "on the writer thread"}};
    for (const auto& mode : modes) {
        bool newest = false;
        const Figures f = timeSaves(folder + "/store.kv", mode.saving, &newest);
        std::printf("level-end save %s, %d saves in %s: median %.3f ms, max %.3f ms%s\n", mode.name,
                    kSaves, folder.c_str(), f.medianMs, f.maxMs,
                    mode.saving == engine::Saving::InBackground ? " (goal max < 1 ms)" : "");
        if (!newest) {
            std::printf("  the file does not hold the newest text\n");
            ok = false;
        }
        if (mode.saving == engine::Saving::InBackground) {
            ok = ok && f.maxMs < kGoalMs;
        }
    }
    std::filesystem::remove_all(folder);
    return ok ? 0 : 1;
}
