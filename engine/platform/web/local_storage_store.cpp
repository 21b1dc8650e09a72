// localStorage access from C++. Every call into the browser's storage may throw (storage disabled
// by the user, quota exceeded, no localStorage at all), so the JavaScript side catches everything
// and answers with a result.
#include "engine/platform/web/local_storage_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/store_text.h"

// The page's side is JavaScript, which clang-format would break.
// clang-format off
// The item's text in a malloc'd buffer the caller frees; null when it is missing or unreadable.
EM_JS(char*, local_storage_read, (const char* item), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(item));
        if (text === null) {
            return 0;
        }
        const size = lengthBytesUTF8(text) + 1;
        const buffer = _malloc(size);
        stringToUTF8(text, buffer, size);
        return buffer;
    } catch (e) {
        return 0;
    }
});

// 1 when the item now holds text.
EM_JS(int, local_storage_write, (const char* item, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(item), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace engine {

namespace {

constexpr const char* kTag = "store";

}  // namespace

LocalStorageStore::LocalStorageStore(std::string item) : item_(std::move(item)) {
    char* stored = local_storage_read(item_.c_str());
    if (stored == nullptr) {
        return;
    }
    const std::string text(stored);
    std::free(stored);
    std::string reason;
    if (decodeStoreText(text, entries_, &reason)) {
        return;
    }
    const std::string aside = item_ + ".damaged";
    const std::string kept = local_storage_write(aside.c_str(), text.c_str()) == 1
                                 ? "kept it as " + aside
                                 : "could not keep it aside";
    logPrintf(LogPriority::Error, kTag, "%s is damaged (%s); %s and started empty", item_.c_str(),
              reason.c_str(), kept.c_str());
}

bool LocalStorageStore::persist() {
    if (local_storage_write(item_.c_str(), encodeStoreText(entries_).c_str()) == 1) {
        return true;
    }
    logPrintf(
        LogPriority::Error, kTag,
        "cannot save %s in localStorage (disabled or full); the change is kept in memory only",
        item_.c_str());
    return false;
}

}  // namespace engine
