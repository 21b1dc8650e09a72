// The persistent string key-value store. The file-backed store rewrites its whole file on every
// change, crash-safely (temporary file, fsync, rename, fsync of the folder); a missing or damaged
// file reads as empty, and a damaged one is kept aside as "<file>.damaged" instead of being lost.
#pragma once

#include <map>
#include <string>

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
    // Reads the file at path now; creates its folder on the first write.
    explicit FileKeyValueStore(std::string path);
    const std::string& path() const { return path_; }

  protected:
    bool persist() override;

  private:
    void load();

    std::string path_;
};

// "$XDG_DATA_HOME/<app>" or "$HOME/.local/share/<app>" ("./<app>" when neither is set).
std::string defaultDataDirectory(const std::string& app);

}  // namespace engine
