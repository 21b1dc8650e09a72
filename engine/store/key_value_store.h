// The persistent string key-value store. The file-backed store rewrites its whole file on every
// change, crash-safely (temporary file, fsync, rename, fsync of the folder), through symbolic links
// to their target. A missing or damaged file reads as empty, and a damaged one is kept aside as
// "<file>.damaged-N" instead of being lost. A file that is there but cannot be read (no
// permission, an I/O error, a folder, FIFO or device, larger than a store can be) is never
// replaced: the store then starts empty and saves to "<file>.fallback" beside it. Once the file
// can be read again, the newer of the two by modification time (the fallback on a tie) is the one
// the store goes on from, and the other is kept aside as "<name>.older-N" (store_opening.h). A
// store that saves in the background writes its files on a thread of its own, newest text first.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/store/atomic_file.h"
#include "engine/store/background_writer.h"

namespace engine {

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    // The value for key, or fallback when there is none.
    virtual std::string getString(const std::string& key, const std::string& fallback = "") const;
    // Returns false when the value could not be made persistent (it is still kept in memory).
    virtual bool setString(const std::string& key, const std::string& value);
    const std::map<std::string, std::string>& entries() const { return entries_; }
    // Waits until every change is as persistent as it will get; false when the newest change is
    // not on disk (its save failed or was refused). The game calls it before it may be stopped
    // (going to the background) and before it ends.
    virtual bool flush() { return true; }
    // Why changes cannot be saved, found out now (the details go to the log): a short phrase that
    // names the place, such as "/data/app is not writable", or "" when they can be. A store that
    // keeps nothing beyond memory has nothing to promise and answers "".
    virtual std::string savingProblem() { return ""; }

  protected:
    virtual bool persist() { return true; }
    std::map<std::string, std::string> entries_;
};

// Where a file store writes: on the caller's thread (setString returns once the file is on disk)
// or on the writer's thread (setString returns at once; flush() and destruction wait).
enum class Saving { OnCaller, InBackground };

class FileKeyValueStore : public KeyValueStore {
  public:
    // Reads the file at path now, after removing the temporary files that killed saves left
    // beside it; creates the folder on the first write. app is the application whose store it is,
    // named in the file's header (AppInfo::name).
    FileKeyValueStore(std::string path, std::string app, const FileCalls& calls = systemFileCalls(),
                      Saving saving = Saving::OnCaller);
    FileKeyValueStore(std::string path, std::string app, Saving saving)
        : FileKeyValueStore(std::move(path), std::move(app), systemFileCalls(), saving) {}
    const std::string& path() const { return path_; }
    // Where changes are saved: the file at path (behind its links), the fallback file beside it
    // when that file cannot be read or cannot take the fallback's newer progress back, or ""
    // when neither can be read (changes then stay in memory).
    const std::string& savePath() const { return savePath_; }

    // In the background, a failure of an earlier write is reported by the next setString too.
    bool flush() override;
    // Tries the folder saves go to (making it when it is missing).
    std::string savingProblem() override;

  protected:
    bool persist() override;

  private:
    void load(const FileCalls& calls);
    bool write(const std::string& text);

    std::string path_;
    std::string app_;
    std::string savePath_;
    // Whether the newest change failed before it reached the disk or the writer.
    bool lastChangeRefused_ = false;
    // Last, so that it finishes its writes before the rest goes.
    std::unique_ptr<BackgroundWriter> writer_;
};

// "$XDG_DATA_HOME/<app>" or "$HOME/.local/share/<app>" ("./<app>" when neither is set).
std::string defaultDataDirectory(const std::string& app);

}  // namespace engine
