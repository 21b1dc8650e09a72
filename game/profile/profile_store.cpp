// The profile text in the engine's key-value store. The log lines name the host's calls
// (saveData, readData) that players' logs have always shown.
#include "game/profile/profile_store.h"

#include <algorithm>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

constexpr const char* kLogTag = "tag";
constexpr const char* kProfileKey = "Mosswick";
// The profile reader's buffer is 64 bytes: 63 characters and the NUL.
constexpr size_t kProfileBufferSize = 64;

}  // namespace

// The result is an int used as a flag. A null text is turned away before the engine is asked for
// and without a log line, while a missing engine and a failed save are both logged.
int storeProfileText(char* text) {
    if (text == nullptr) {
        return 0;
    }
    if (!engine::Engine::exists()) {
        engine::logWrite(engine::LogPriority::Error, kLogTag,
                         "saveData: no engine, nothing stored");
        return 0;
    }
    // The store keeps the text in memory either way; 0 tells the caller it is not on disk.
    if (!engine::Engine::instance().store().setString(kProfileKey, text)) {
        engine::logWrite(engine::LogPriority::Error, kLogTag,
                         "saveData: the profile was not saved");
        return 0;
    }
    return 1;
}

// Complements storeProfileText(): that call hands the text over, this one waits on flush(), so it
// belongs after the store calls whose text must survive the program's end.
bool storedProfileOnDisk() {
    if (!engine::Engine::exists()) {
        return false;
    }
    if (!engine::Engine::instance().store().flush()) {
        engine::logWrite(engine::LogPriority::Error, kLogTag,
                         "saveData: the profile did not reach the disk");
        return false;
    }
    return true;
}

// On a 0 return the buffer is left untouched, so the caller's own content stands. With an engine
// but nothing stored, the buffer becomes an empty string and the result is still 1.
int readStoredProfileText(char* buffer) {
    if (buffer == nullptr) {
        return 0;
    }
    if (!engine::Engine::exists()) {
        engine::logWrite(engine::LogPriority::Error, kLogTag, "readData: no engine, nothing read");
        return 0;
    }
    const std::string value = engine::Engine::instance().store().getString(kProfileKey, "");
    // One byte is held back for the terminator: a stored text of 70 characters is cut to its first
    // 63, and the NUL goes to index 63, the last of the buffer.
    const size_t length = std::min(value.size(), kProfileBufferSize - 1);
    std::memcpy(buffer, value.data(), length);
    buffer[length] = '\0';
    return 1;
}

std::string profileSavingProblem() {
    return engine::Engine::exists() ? engine::Engine::instance().store().savingProblem() : "";
}

// Unlike storeProfileText(), a missing engine is not logged here; the false result is the caller's
// one sign of it.
bool storeRecordText(const char* key, const char* what, const std::string& text) {
    if (!engine::Engine::exists()) {
        return false;
    }
    if (!engine::Engine::instance().store().setString(key, text)) {
        engine::logPrintf(engine::LogPriority::Error, kLogTag, "saveData: the %s was not saved",
                          what);
        return false;
    }
    return true;
}

bool readStoredRecordText(const char* key, std::string* text) {
    if (!engine::Engine::exists()) {
        return false;
    }
    // Looks the key up in the entries instead of calling getString with a default, because a
    // default of "" could not tell a missing key from a stored empty text. On false, *text keeps
    // what it held.
    const auto& entries = engine::Engine::instance().store().entries();
    const auto found = entries.find(key);
    if (found == entries.end()) {
        return false;
    }
    *text = found->second;
    return true;
}

// Fixes the key and the name used in the log line, so saving and reading the per-level record
// can't drift to different keys.
bool storeLevelProgressText(const std::string& text) {
    return storeRecordText(kLevelProgressKey, "level record", text);
}

bool readStoredLevelProgressText(std::string* text) {
    return readStoredRecordText(kLevelProgressKey, text);
}
