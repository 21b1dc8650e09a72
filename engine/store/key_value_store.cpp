// The in-memory key-value store and its file-backed form, which loads its file once and rewrites it
// after every change. Failures are logged and reported as results; nothing throws out of here.
// Whatever the player's file holds is never replaced unless it was read or was not there.
#include "engine/store/key_value_store.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/atomic_file.h"
#include "engine/store/damaged_copies.h"
#include "engine/store/link_target.h"
#include "engine/store/store_text.h"

namespace engine {

namespace {

constexpr const char* kTag = "store";
constexpr const char* kFallbackSuffix = ".fallback";

// One store file as found at start.
struct StoreFile {
    enum State { Missing, Read, KeptAside, Unreadable };
    State state = Missing;
    std::string target;   // the file behind the path's links: where saves go
    std::string problem;  // for Unreadable: why, naming the file
    bool usable() const { return state != Unreadable; }
};

// Reads the file at path into entries when it is intact. A damaged file is moved aside to a
// numbered copy; a file that cannot be read, or a damaged one that cannot be moved, is
// Unreadable and left as it is.
StoreFile openStoreFile(const std::string& path, const FileCalls& calls,
                        std::map<std::string, std::string>& entries) {
    StoreFile file;
    try {
        if (!followLinks(path, &file.target, &file.problem)) {
            file.state = StoreFile::Unreadable;
            return file;
        }
        std::string text;
        switch (readWholeFile(file.target, kStoreFileLimit, calls, text, &file.problem)) {
            case ReadStatus::Missing:
                return file;
            case ReadStatus::Failed:
                file.state = StoreFile::Unreadable;
                if (file.target != path) {
                    file.problem = path + " is a link to " + file.target + "; " + file.problem;
                }
                return file;
            case ReadStatus::Read:
                break;
        }
        std::string reason;
        if (decodeStoreText(text, entries, &reason)) {
            file.state = StoreFile::Read;
            return file;
        }
        // Whatever the player had is kept for a human to look at; the game starts afresh.
        std::string why;
        const std::string copy = keepDamagedCopy(file.target, &why);
        if (copy.empty()) {
            file.state = StoreFile::Unreadable;
            file.problem =
                file.target + " is damaged (" + reason + ") and cannot be kept aside (" + why + ")";
            return file;
        }
        file.state = StoreFile::KeptAside;
        logPrintf(LogPriority::Error, kTag, "%s is damaged (%s); kept it as %s and started empty",
                  file.target.c_str(), reason.c_str(), copy.c_str());
    } catch (const std::exception& e) {
        file.state = StoreFile::Unreadable;
        file.problem = "cannot read " + path + ": " + e.what();
    }
    return file;
}

}  // namespace

std::string KeyValueStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? fallback : it->second;
}

bool KeyValueStore::setString(const std::string& key, const std::string& value) {
    entries_[key] = value;
    return persist();
}

FileKeyValueStore::FileKeyValueStore(std::string path, const FileCalls& calls)
    : path_(std::move(path)) {
    try {
        load(calls);
    } catch (const std::exception& e) {
        // Nothing is known about the file, so nothing may replace it.
        entries_.clear();
        savePath_.clear();
        logPrintf(LogPriority::Error, kTag,
                  "cannot load %s: %s; the game starts with defaults and its progress is not saved",
                  path_.c_str(), e.what());
    }
}

void FileKeyValueStore::load(const FileCalls& calls) {
    const StoreFile own = openStoreFile(path_, calls, entries_);
    if (own.usable()) {
        savePath_ = own.target;
    } else {
        const std::string fallback = path_ + kFallbackSuffix;
        const StoreFile beside = openStoreFile(fallback, calls, entries_);
        if (!beside.usable()) {
            logPrintf(LogPriority::Error, kTag,
                      "%s; %s. Both are left as they are; the game starts with defaults and its "
                      "progress is not saved",
                      own.problem.c_str(), beside.problem.c_str());
            return;
        }
        savePath_ = beside.target;
        logPrintf(LogPriority::Error, kTag, "%s. It is left as it is; the game %s and saves to %s",
                  own.problem.c_str(),
                  beside.state == StoreFile::Read ? "goes on from the progress saved beside it"
                                                  : "starts with defaults",
                  savePath_.c_str());
    }
    if (const int removed = removeLeftoverTemporaries(savePath_); removed > 0) {
        logPrintf(LogPriority::Info, kTag,
                  "removed %d temporary file(s) of interrupted saves of %s", removed,
                  savePath_.c_str());
    }
}

bool FileKeyValueStore::persist() {
    if (savePath_.empty()) {
        logPrintf(LogPriority::Error, kTag,
                  "not saving: %s could not be read; the change is kept in memory only",
                  path_.c_str());
        return false;
    }
    std::string error;
    try {
        const std::string text = encodeStoreText(entries_);
        // Never written beyond what a later start reads.
        if (text.size() > kStoreFileLimit) {
            error = "the entries are larger than a store file can be (" +
                    std::to_string(kStoreFileLimit) + " bytes)";
        } else if (replaceFileAtomically(savePath_, text, &error)) {
            return true;
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    logPrintf(LogPriority::Error, kTag, "cannot save %s: %s; the change is kept in memory only",
              savePath_.c_str(), error.c_str());
    return false;
}

std::string defaultDataDirectory(const std::string& app) {
    // Relative values of XDG_DATA_HOME are invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        return std::string(xdg) + "/" + app;
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') {
        return std::string(home) + "/.local/share/" + app;
    }
    return "./" + app;
}

}  // namespace engine
