// The in-memory key-value store and its file-backed form, which loads its file once and rewrites it
// after every change. Failures are logged and reported as results; nothing throws out of here.
#include "engine/store/key_value_store.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/atomic_file.h"
#include "engine/store/store_text.h"

namespace engine {

namespace {

constexpr const char* kTag = "store";

}  // namespace

std::string KeyValueStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? fallback : it->second;
}

bool KeyValueStore::setString(const std::string& key, const std::string& value) {
    entries_[key] = value;
    return persist();
}

FileKeyValueStore::FileKeyValueStore(std::string path) : path_(std::move(path)) {
    try {
        load();
    } catch (const std::exception& e) {
        entries_.clear();
        logPrintf(LogPriority::Error, kTag, "cannot load %s: %s; starting empty", path_.c_str(),
                  e.what());
    }
}

void FileKeyValueStore::load() {
    std::string text, error;
    switch (readWholeFile(path_, text, &error)) {
        case ReadStatus::Missing:
            return;
        case ReadStatus::Failed:
            logPrintf(LogPriority::Error, kTag, "%s; starting empty", error.c_str());
            return;
        case ReadStatus::Read:
            break;
    }
    std::string reason;
    if (decodeStoreText(text, entries_, &reason)) {
        return;
    }
    // Whatever the player had is kept for a human to look at; the game starts afresh.
    const std::string aside = path_ + ".damaged";
    if (std::rename(path_.c_str(), aside.c_str()) == 0) {
        logPrintf(LogPriority::Error, kTag, "%s is damaged (%s); kept it as %s and started empty",
                  path_.c_str(), reason.c_str(), aside.c_str());
    } else {
        logPrintf(LogPriority::Error, kTag,
                  "%s is damaged (%s) and could not be kept aside as %s; started empty",
                  path_.c_str(), reason.c_str(), aside.c_str());
    }
}

bool FileKeyValueStore::persist() {
    std::string error;
    try {
        if (replaceFileAtomically(path_, encodeStoreText(entries_), &error)) {
            return true;
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    logPrintf(LogPriority::Error, kTag, "cannot save %s: %s; the change is kept in memory only",
              path_.c_str(), error.c_str());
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
