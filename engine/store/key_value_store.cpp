// The in-memory key-value store and its file-backed form, which loads its file once and rewrites it
// after every change. Failures are logged and reported as results; nothing throws out of here.
// Whatever the player's file holds is never replaced unless it was read or was not there.
#include "engine/store/key_value_store.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/atomic_file.h"
#include "engine/store/kept_copies.h"
#include "engine/store/link_target.h"
#include "engine/store/store_opening.h"
#include "engine/store/store_text.h"

namespace engine {

namespace {

constexpr const char* kTag = "store";

// The store file and its fallback as files beside each other.
class StoreFiles : public StoreCopies {
  public:
    StoreFiles(const std::string& app, const FileCalls& calls) : app_(app), calls_(calls) {}

    // Reads the file at path (behind its links) when it is intact; a damaged one is moved aside to
    // a numbered copy. Saves of it go to the link's target, beside which the temporary files of
    // killed saves are removed first.
    OpenedStore open(const std::string& path) override {
        OpenedStore file;
        try {
            if (!followLinks(path, &file.saveTo, &file.problem)) {
                file.state = OpenedStore::Unreadable;
                return file;
            }
            const std::string& target = file.saveTo;
            if (const int removed = removeLeftoverTemporaries(target); removed > 0) {
                logPrintf(LogPriority::Info, kTag,
                          "removed %d temporary file(s) of interrupted saves of %s", removed,
                          target.c_str());
            }
            std::string text;
            switch (readWholeFile(target, kStoreFileLimit, calls_, text, &file.problem,
                                  &file.savedAt)) {
                case ReadStatus::Missing:
                    return file;
                case ReadStatus::Failed:
                    file.state = OpenedStore::Unreadable;
                    if (target != path) {
                        file.problem = path + " is a link to " + target + "; " + file.problem;
                    }
                    return file;
                case ReadStatus::Read:
                    break;
            }
            std::string reason;
            if (decodeStoreText(text, app_, file.entries, &reason)) {
                file.state = OpenedStore::Read;
                return file;
            }
            // Whatever the player had is kept for a human to look at; the game starts afresh.
            std::string whyNotKept;
            const std::string copy = keepCopyAside(target, kDamagedCopy, &whyNotKept);
            return damagedCopy(target, reason, copy, whyNotKept);
        } catch (const std::exception& e) {
            file.state = OpenedStore::Unreadable;
            file.problem = "cannot read " + path + ": " + e.what();
        }
        return file;
    }

    std::string keepOlder(const std::string& saveTo, std::string* error) override {
        return keepCopyAside(saveTo, kOlderCopy, error);
    }

    // On disk, file and folder, before it returns: a fallback removed after it is never the only
    // place its progress was.
    bool write(const std::string& saveTo, const std::map<std::string, std::string>& entries,
               std::string* error) override {
        return replaceFileAtomically(saveTo, encodeStoreText(entries, app_), error);
    }

    bool remove(const std::string& saveTo, std::string* error) override {
        if (std::remove(saveTo.c_str()) != 0) {
            *error = "cannot remove " + saveTo + ": " + std::strerror(errno);
            return false;
        }
        return true;
    }

  private:
    const std::string& app_;
    const FileCalls& calls_;
};

}  // namespace

std::string KeyValueStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? fallback : it->second;
}

bool KeyValueStore::setString(const std::string& key, const std::string& value) {
    entries_[key] = value;
    return persist();
}

FileKeyValueStore::FileKeyValueStore(std::string path, std::string app, const FileCalls& calls,
                                     Saving saving)
    : path_(std::move(path)), app_(std::move(app)) {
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
    if (saving == Saving::InBackground && !savePath_.empty()) {
        writer_ = std::make_unique<BackgroundWriter>(
            [this](const std::string& text) { return write(text); });
    }
}

void FileKeyValueStore::load(const FileCalls& calls) {
    StoreFiles files(app_, calls);
    ChosenStore chosen = openWithFallback(path_, files);
    entries_ = std::move(chosen.entries);
    savePath_ = std::move(chosen.saveTo);
}

bool FileKeyValueStore::persist() {
    // Cleared only once this change is on disk or in the writer's hands.
    lastChangeRefused_ = true;
    if (savePath_.empty()) {
        logPrintf(LogPriority::Error, kTag,
                  "not saving: %s could not be read; the change is kept in memory only",
                  path_.c_str());
        return false;
    }
    std::string error;
    try {
        std::string text = encodeStoreText(entries_, app_);
        // Never written beyond what a later start reads.
        if (text.size() > kStoreFileLimit) {
            error = "the entries are larger than a store file can be (" +
                    std::to_string(kStoreFileLimit) + " bytes)";
        } else if (!writer_) {
            lastChangeRefused_ = !write(text);
            return !lastChangeRefused_;
        } else if (prepareFolderFor(savePath_, &error)) {
            // What needs no disk fails here at once; the writer reports the rest, and so does the
            // next change.
            const bool earlierFailed = writer_->lastWriteFailed();
            writer_->submit(std::move(text));
            lastChangeRefused_ = false;
            return !earlierFailed;
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    logPrintf(LogPriority::Error, kTag, "cannot save %s: %s; the change is kept in memory only",
              savePath_.c_str(), error.c_str());
    return false;
}

bool FileKeyValueStore::write(const std::string& text) {
    std::string error;
    try {
        if (replaceFileAtomically(savePath_, text, &error)) {
            return true;
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    logPrintf(LogPriority::Error, kTag, "cannot save %s: %s; the change is kept in memory only",
              savePath_.c_str(), error.c_str());
    return false;
}

std::string FileKeyValueStore::savingProblem() {
    if (savePath_.empty()) {
        // Why was logged when the store was opened.
        return path_ + " cannot be read";
    }
    const FolderProbe probe = probeFolderFor(savePath_);
    if (probe.writable) {
        return "";
    }
    logPrintf(LogPriority::Error, kTag, "progress cannot be saved in %s: %s", savePath_.c_str(),
              probe.detail.c_str());
    return probe.problem;
}

bool FileKeyValueStore::flush() {
    const bool written = writer_ ? writer_->waitUntilWritten() : true;
    return written && !lastChangeRefused_;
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
