// The key-value store's folder for one run: the one given, or a fresh temporary folder that is
// removed at exit; writes before launch and the dump at exit go through the real file store.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/store/key_value_store.h"

class DataDir {
  public:
    // An empty path makes a fresh temporary folder. A given folder is made when missing and must
    // be writable. path() is empty (and a message printed) when the folder cannot be used.
    explicit DataDir(const std::string& path);
    ~DataDir();
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;

    const std::string& path() const { return path_; }
    // Writes every pair through a file store in the folder; false (with a message) on the first
    // that could not be made persistent.
    bool write(const std::vector<std::pair<std::string, std::string>>& pairs) const;

  private:
    std::string path_;
    bool temporary_ = false;
};

// The exit code of a run whose data folder cannot be written or whose progress did not reach it.
constexpr int kProgressNotSaved = 1;

// Waits for the store's last save; false, with a message naming the data folder, when the
// progress of the run is not on disk there.
bool progressSaved(engine::KeyValueStore& store, const std::string& dataDir);

// Prints every key and value of the store as KEY=VALUE lines.
void dumpStore(const engine::KeyValueStore& store);
