// localStorage access from C++. Every call into the browser's storage may throw (storage disabled
// by the user, quota exceeded, no localStorage at all), so the JavaScript side catches everything
// and answers with a result. Text crosses as UTF-8 bytes with a length, so a NUL byte is a byte
// like any other, and damaged items are copied aside by the browser itself, as they are.
#include "engine/platform/web/local_storage_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/atomic_file.h"
#include "engine/store/kept_copies.h"
#include "engine/store/store_text.h"

namespace {

// kNoStorage: the browser gives no storage at all (disabled, or not there), so there is nothing to
// lose either; saves then fail and say so.
enum ReadResult {
    kMissing = 0,
    kRead = 1,
    kNoStorage = 2,
    kNotText = 3,
    kTooLarge = 4,
    kOutOfMemory = 5
};
enum WriteResult { kWriteRefused = 0, kWritten = 1, kWriteNotText = 2 };

}  // namespace

// The page's side is JavaScript, which clang-format would break.
// clang-format off
// The item's text as UTF-8 in a malloc'd buffer the caller frees (*bytes, *length), when the
// result is kRead. kNotText: the item holds a lone surrogate, which has no UTF-8 form.
EM_JS(int, local_storage_read, (const char* item, char** bytes, size_t* length, size_t limit), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(item));
        if (text === null) {
            return 0;
        }
        for (let i = 0; i < text.length; i++) {
            const unit = text.charCodeAt(i);
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                const next = text.charCodeAt(i + 1);
                if (!(next >= 0xDC00 && next <= 0xDFFF)) {
                    return 3;
                }
                i++;
            } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                return 3;
            }
        }
        const utf8 = new TextEncoder().encode(text);
        if (utf8.length > limit) {
            return 4;
        }
        const buffer = _malloc(Math.max(utf8.length, 1));
        if (!buffer) {
            return 5;
        }
        HEAPU8.set(utf8, buffer);
        HEAPU32[bytes >> 2] = buffer;
        HEAPU32[length >> 2] = utf8.length;
        return 1;
    } catch (e) {
        return 2;
    }
});

// kWritten when the item now holds exactly the text of the bytes; kWriteNotText when they are not
// UTF-8, which a browser string cannot hold exactly; kWriteRefused when the browser said no.
EM_JS(int, local_storage_write, (const char* item, const char* bytes, size_t length), {
    let text;
    try {
        text = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true })
            .decode(HEAPU8.subarray(bytes, bytes + length));
    } catch (e) {
        return 2;
    }
    try {
        window.localStorage.setItem(UTF8ToString(item), text);
        return 1;
    } catch (e) {
        return 0;
    }
});

// Copies the item's value as it is to prefix + N, N one more than the highest copy there, removes
// all but the newest `keep` copies, and with `move` the item itself. Returns N, or 0 when the
// browser refused (full).
EM_JS(int, local_storage_keep_aside, (const char* item, const char* prefix, int keep, int move), {
    try {
        const storage = window.localStorage;
        const base = UTF8ToString(prefix);
        const numbers = [];
        for (let i = 0; i < storage.length; i++) {
            const key = storage.key(i);
            if (key !== null && key.startsWith(base) && /^[1-9][0-9]{0,8}$/.test(key.slice(base.length))) {
                numbers.push(Number(key.slice(base.length)));
            }
        }
        const copy = Math.max(0, ...numbers) + 1;
        storage.setItem(base + copy, storage.getItem(UTF8ToString(item)));
        numbers.push(copy);
        numbers.sort((a, b) => b - a);
        for (const old of numbers.slice(keep)) {
            storage.removeItem(base + old);
        }
        if (move) {
            storage.removeItem(UTF8ToString(item));
        }
        return copy;
    } catch (e) {
        return 0;
    }
});

// 1 when the item is gone, 0 when the browser refused.
EM_JS(int, local_storage_remove, (const char* item), {
    try {
        window.localStorage.removeItem(UTF8ToString(item));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace engine {

namespace {

constexpr const char* kTag = "store";

// kWritten, kWriteNotText or kWriteRefused for the text of entries.
int writeItem(const std::string& item, const std::string& text) {
    return text.size() > kStoreFileLimit
               ? kWriteRefused
               : local_storage_write(item.c_str(), text.data(), text.size());
}

// What a browser that refuses to keep an item may be up to.
constexpr const char* kRefused = "the browser refused it (storage disabled or full?)";

}  // namespace

// The store's item and its fallback item. The browser keeps no times with them, so a fallback that
// is there wins (store_opening.h says why that is sound).
class LocalStorageStore::Items : public StoreCopies {
  public:
    explicit Items(const std::string& app) : app_(app) {}

    OpenedStore open(const std::string& name) override;

    std::string keepOlder(const std::string& saveTo, std::string* error) override {
        const std::string prefix = keptCopyPrefix(saveTo, kOlderCopy);
        const int copy = local_storage_keep_aside(saveTo.c_str(), prefix.c_str(), kKeptCopies, 1);
        if (copy == 0) {
            *error = std::string("cannot copy it aside: ") + kRefused;
            return "";
        }
        return prefix + std::to_string(copy);
    }

    bool write(const std::string& saveTo, const std::map<std::string, std::string>& entries,
               std::string* error) override {
        if (writeItem(saveTo, encodeStoreText(entries, app_)) != kWritten) {
            *error = "cannot write " + saveTo + ": " + kRefused;
            return false;
        }
        return true;
    }

    bool remove(const std::string& saveTo, std::string* error) override {
        if (local_storage_remove(saveTo.c_str()) == 0) {
            *error = "cannot remove " + saveTo + ": " + kRefused;
            return false;
        }
        return true;
    }

  private:
    const std::string& app_;
};

LocalStorageStore::LocalStorageStore(std::string item, std::string app)
    : item_(std::move(item)), app_(std::move(app)) {
    Items items(app_);
    ChosenStore chosen = openWithFallback(item_, items);
    entries_ = std::move(chosen.entries);
    saveTo_ = std::move(chosen.saveTo);
}

OpenedStore LocalStorageStore::Items::open(const std::string& name) {
    OpenedStore opened;
    opened.saveTo = name;
    char* bytes = nullptr;
    size_t length = 0;
    std::string reason;
    switch (local_storage_read(name.c_str(), &bytes, &length, kStoreFileLimit)) {
        case kMissing:
        case kNoStorage:
            return opened;
        case kRead: {
            const std::string text(bytes, length);
            std::free(bytes);
            if (decodeStoreText(text, app_, opened.entries, &reason)) {
                opened.state = OpenedStore::Read;
                return opened;
            }
            break;
        }
        case kNotText:
            reason = "not text";
            break;
        case kTooLarge:
            opened.state = OpenedStore::Unreadable;
            opened.problem = name + " in localStorage is larger than a store can be (" +
                             std::to_string(kStoreFileLimit) + " bytes)";
            return opened;
        default:
            opened.state = OpenedStore::Unreadable;
            opened.problem = "not enough memory to read " + name + " from localStorage";
            return opened;
    }
    const std::string prefix = keptCopyPrefix(name, kDamagedCopy);
    const int copy = local_storage_keep_aside(name.c_str(), prefix.c_str(), kKeptCopies, 0);
    return damagedCopy(name, reason, copy > 0 ? prefix + std::to_string(copy) : "",
                       "the browser refused to store the copy (storage full?)");
}

std::string LocalStorageStore::savingProblem() {
    if (saveTo_.empty()) {
        // Why was logged when the store was opened.
        return "the browser's storage for this page cannot be read";
    }
    // A private window or a blocked site refuses every item: try a small one and take it away.
    const std::string probe = saveTo_ + ".probe";
    if (local_storage_write(probe.c_str(), "1", 1) == kWritten) {
        local_storage_remove(probe.c_str());
        return "";
    }
    logPrintf(LogPriority::Error, kTag, "progress cannot be saved in %s: %s", saveTo_.c_str(),
              kRefused);
    return "the browser refuses to keep it";
}

bool LocalStorageStore::persist() {
    if (saveTo_.empty()) {
        logPrintf(LogPriority::Error, kTag,
                  "not saving: %s could not be read; the change is kept in memory only",
                  item_.c_str());
        return false;
    }
    const std::string text = encodeStoreText(entries_, app_);
    switch (writeItem(saveTo_, text)) {
        case kWritten:
            return true;
        case kWriteNotText:
            logPrintf(LogPriority::Error, kTag,
                      "cannot save %s in localStorage: a key or value is not UTF-8 text, which the "
                      "browser cannot keep exactly; the change is kept in memory only",
                      saveTo_.c_str());
            return false;
        default:
            logPrintf(LogPriority::Error, kTag,
                      "cannot save %s in localStorage (disabled, full, or more than %zu bytes); "
                      "the change is kept in memory only",
                      saveTo_.c_str(), kStoreFileLimit);
            return false;
    }
}

}  // namespace engine
