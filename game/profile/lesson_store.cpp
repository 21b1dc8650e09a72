// The seen lessons in the key-value store: parsing and writing their comma list.
#include "game/profile/lesson_store.h"

#include <cctype>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

// Tag under which load() and markSeen() log.
constexpr const char* kLogTag = "lessons";
// Longer entries are no lesson key: a damaged text is not kept growing.
constexpr size_t kLongestKey = 40;

// Decides what may enter the set, both when a stored list is parsed and when new keys are marked,
// so a key taken by markSeen() also passes when the text is read back. A key is 1 to 40 characters
// long and can't hold the comma that separates entries.
bool isLessonKey(std::string const& key) {
    if (key.empty() || key.size() > kLongestKey) {
        return false;
    }
    for (const char c : key) {
        // The cast keeps bytes above 127 from reaching isalnum as negative values, for which its
        // result is undefined.
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::set<std::string> parseLessonList(std::string const& text, int* bad) {
    std::set<std::string> keys;
    int dropped = 0;
    size_t start = 0;
    // The bound includes text.size() so that the last entry, which has no comma after it, is
    // handled like the others. For "a,b!" the entries start at 0 and 2: "a" is kept, "b!" is
    // counted as dropped, and start becomes 5, past the size of 4.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string entry = text.substr(start, end - start);
        // Empty entries, as in an empty text or between doubled commas, are skipped without being
        // counted, so a first launch logs no damage. A repeated key merges in the set, uncounted
        // too.
        if (isLessonKey(entry)) {
            keys.insert(entry);
        } else if (!entry.empty()) {
            ++dropped;
        }
        start = end + 1;
    }
    if (bad != nullptr) {
        *bad = dropped;
    }
    return keys;
}

std::string lessonListText(std::set<std::string> const& keys) {
    std::string text;
    for (const std::string& key : keys) {
        // An empty text marks the first key, which relies on no key being empty.
        if (!text.empty()) {
            text += ',';
        }
        text += key;
    }
    return text;
}

void LessonStore::load() {
    // Clearing first means a load without an engine leaves no lesson from an earlier one.
    seen_.clear();
    if (!engine::Engine::exists()) {
        return;
    }
    int bad = 0;
    seen_ = parseLessonList(engine::Engine::instance().store().getString(kStoreKey, ""), &bad);
    if (bad > 0) {
        engine::logWrite(engine::LogPriority::Error, kLogTag,
                         "the list of seen lessons held entries that are no lesson; they are "
                         "dropped");
    }
}

bool LessonStore::seen(std::string const& key) const {
    return seen_.count(key) != 0;
}

void LessonStore::markSeen(std::vector<std::string> const& keys) {
    bool changed = false;
    for (const std::string& key : keys) {
        // The key check runs before the insert, so a malformed key never reaches the set.
        // insert().second is true just for a new key, and an earlier true is carried along.
        changed = isLessonKey(key) && seen_.insert(key).second ? true : changed;
    }
    // New keys stay in seen_ even when they can't be stored, so seen() reports them for the life
    // of this object.
    if (!changed || !engine::Engine::exists()) {
        return;
    }
    if (!engine::Engine::instance().store().setString(kStoreKey, lessonListText(seen_))) {
        engine::logWrite(engine::LogPriority::Error, kLogTag, "the seen lessons were not saved");
    }
}
