// The persistent string key-value store. The file-backed store rewrites its whole file on every
// change, crash-safely (temporary file, fsync, rename, fsync of the folder), through symbolic links
// to their target. A missing or damaged file reads as empty, and a damaged one is kept aside as
// "<file>.damaged-N" instead of being lost. A file that is there but cannot be read (no
// permission, an I/O error, a folder, FIFO or device, larger than a store can be) is never
// replaced: the store then starts empty and saves to "<file>.fallback" beside it.
#pragma once

#include <map>
#include <string>

#include "engine/store/atomic_file.h"

namespace engine {

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    // The value for key, or fallback when there is none.
    virtual std::string getString(const std::string& key, const std::string& fallback = "") const;
    // Returns false when the value could not be made persistent (it is still kept in memory).
    virtual bool setString(const std::string& key, const std::string& value);
    const std::map<std::string, std::string>& entries() const { return entries_; }

  protected:
    virtual bool persist() { return true; }
    std::map<std::string, std::string> entries_;
};

class FileKeyValueStore : public KeyValueStore {
  public:
    // Reads the file at path now, after removing the temporary files that killed saves left
    // beside it; creates the folder on the first write.
    explicit FileKeyValueStore(std::string path, const FileCalls& calls = systemFileCalls());
    const std::string& path() const { return path_; }
    // Where changes are saved: the file at path (behind its links), the fallback file beside it
    // when that file cannot be read, or "" when neither can (changes then stay in memory).
    const std::string& savePath() const { return savePath_; }

  protected:
    bool persist() override;

  private:
    void load(const FileCalls& calls);

    std::string path_;
    std::string savePath_;
};

// "$XDG_DATA_HOME/<app>" or "$HOME/.local/share/<app>" ("./<app>" when neither is set).
std::string defaultDataDirectory(const std::string& app);

}  // namespace engine
