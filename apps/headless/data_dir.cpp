// Temporary data folders and store access from outside the game.
#include "apps/headless/data_dir.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "apps/app_info.h"
#include "engine/store/atomic_file.h"

namespace {

// The file name the headless backend gives its store inside the data folder.
constexpr const char* kStoreFile = "/store.kv";

// A store that cannot be written would otherwise lose the run's progress without a word. False
// with a message.
bool canWriteIn(const std::string& folder) {
    // The probe gets the path of the store file itself, the same path write() opens later, so a
    // refusal shows up before the game launches.
    const engine::FolderProbe probe = engine::probeFolderFor(folder + kStoreFile);
    if (!probe.writable) {
        std::fprintf(stderr, "tandrelle-headless: cannot use the data folder: %s\n",
                     probe.detail.c_str());
    }
    return probe.writable;
}

}  // namespace

// A given folder that fails the probe leaves path_ empty, which main takes as the signal to stop
// with kProgressNotSaved. temporary_ stays false on this branch, so the destructor never deletes a
// folder the user named.
DataDir::DataDir(const std::string& path) : path_(path) {
    if (!path_.empty()) {
        if (!canWriteIn(path_)) {
            path_.clear();
        }
        return;
    }
    std::error_code error;
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable string, and it
    // holds the real folder name afterwards. The error is tested first below, so no folder is made
    // when the system's temporary folder is unknown.
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "tandrelle-XXXXXX").string();
    if (error || mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "tandrelle-headless: cannot make a temporary data folder\n");
        return;
    }
    path_ = pattern;
    temporary_ = true;
}

DataDir::~DataDir() {
    if (temporary_) {
        std::error_code ignored;
        // The error_code overload reports a failed removal through its argument instead of
        // throwing out of the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
}

bool DataDir::write(const std::vector<std::pair<std::string, std::string>>& pairs) const {
    // With nothing to write, no store is opened; the autoplayer's daily run relies on this to
    // start from the store as it is.
    if (pairs.empty()) {
        return true;
    }
    engine::FileKeyValueStore store(path_ + kStoreFile, tandrelleAppInfo().name);
    for (const auto& [key, value] : pairs) {
        // Pairs go in one by one, so those before a failing one stay stored.
        if (!store.setString(key, value)) {
            std::fprintf(stderr, "tandrelle-headless: cannot store %s in %s\n", key.c_str(),
                         store.path().c_str());
            return false;
        }
    }
    return true;
}

bool progressSaved(engine::KeyValueStore& store, const std::string& dataDir) {
    if (store.flush()) {
        return true;
    }
    std::fprintf(stderr, "tandrelle-headless: the progress could not be saved in %s\n",
                 dataDir.c_str());
    return false;
}

void dumpStore(const engine::KeyValueStore& store) {
    for (const auto& [key, value] : store.entries()) {
        std::printf("%s=%s\n", key.c_str(), value.c_str());
    }
}
