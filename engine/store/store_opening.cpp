// The choice between a store's own copy and its fallback, the moves that follow from it, and the
// one line that tells the player.
#include "engine/store/store_opening.h"

#include <cstdio>
#include <ctime>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr const char* kTag = "store";
// Appended to the store's name as given, so "save" pairs with "save.fallback". With another
// suffix, fallbacks already on disk would no longer be found.
constexpr const char* kFallbackSuffix = ".fallback";
constexpr long long kNanosecondsPerSecond = 1000000000;

// " (saved 2024-05-01 10:00:03.250 UTC)", or "" when the storage keeps no times.
std::string savedAtText(const OpenedStore& copy) {
    if (copy.savedAt == 0) {
        return "";
    }
    constexpr long long kNanosecondsPerMillisecond = 1000000;
    const std::time_t seconds = static_cast<std::time_t>(copy.savedAt / kNanosecondsPerSecond);
    // The remainder below one second, cut to milliseconds: 1714557603250000000 gives 1714557603
    // seconds and 250000000 / 1000000 = 250, printed as ".250".
    const int milliseconds =
        static_cast<int>(copy.savedAt % kNanosecondsPerSecond / kNanosecondsPerMillisecond);
    std::tm utc{};
    char text[64] = "";
    // A time that cannot be converted or does not fit is left out, so the log line around it still
    // goes out.
    if (gmtime_r(&seconds, &utc) == nullptr ||
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc) == 0) {
        return "";
    }
    char millis[8];
    std::snprintf(millis, sizeof millis, ".%03d", milliseconds);
    return std::string(" (saved ") + text + millis + " UTC)";
}

// Used when the own copy cannot be used. It gets no StoreCopies, so it cannot write, move or
// remove either file.
ChosenStore goOnBeside(const OpenedStore& own, const OpenedStore& beside) {
    if (!beside.usable()) {
        logPrintf(LogPriority::Error, kTag,
                  "%s; %s. Both are left as they are; the game starts with defaults and its "
                  "progress is not saved",
                  own.problem.c_str(), beside.problem.c_str());
        // The empty saveTo becomes FileKeyValueStore's savePath_, which makes persist() refuse
        // each change and keeps the background writer from being created.
        return {};
    }
    const std::string damage =
        beside.state == OpenedStore::KeptAside ? "; " + beside.problem : std::string();
    logPrintf(LogPriority::Error, kTag, "%s. It is left as it is%s; the game %s and saves to %s",
              own.problem.c_str(), damage.c_str(),
              beside.state == OpenedStore::Read ? "goes on from the progress saved beside it"
                                                : "starts with defaults",
              beside.saveTo.c_str());
    // A missing or damaged fallback brings no entries but still has its saveTo, so the first save
    // creates the fallback file.
    return {beside.entries, beside.saveTo};
}

// The fallback holds the latest progress: it goes back into the own copy.
ChosenStore moveBack(const std::string& name, const OpenedStore& own, const OpenedStore& beside,
                     StoreCopies& copies) {
    const std::string fallback = name + kFallbackSuffix;
    std::string why;
    switch (own.state) {
        case OpenedStore::Read:
            // openWithFallback sends a readable own copy here only when the fallback's time is
            // equal or later, so different times mean the fallback is newer.
            if (beside.savedAt != own.savedAt) {
                why = fallback + savedAtText(beside) + " is newer than " + name + savedAtText(own);
            } else {
                const std::string tie =
                    own.savedAt == 0 ? "the storage keeps no times of " + fallback + " and " + name
                                     : fallback + " and " + name + " were saved at the same time";
                why = tie + "; " + fallback + " is only written while " + name +
                      " cannot be read, so it holds the latest progress";
            }
            break;
        case OpenedStore::KeptAside:
            why = own.problem;
            break;
        default:
            why = name + " is not there but " + fallback + " is";
            break;
    }
    std::string error;
    std::string older;
    // Equal entries need no copy, since overwriting them loses nothing. A damaged own copy has
    // already been renamed, and a missing one leaves nothing to keep.
    const bool keepsOlder = own.state == OpenedStore::Read && own.entries != beside.entries;
    if (keepsOlder) {
        older = copies.keepOlder(own.saveTo, &error);
    }
    // The order protects the progress: the older copy is set aside before the write replaces it,
    // and the fallback goes only after the write succeeded. Each failure skips the later steps and
    // leaves its reason in error. If only the removal fails, both files hold the same entries, so
    // the next start loses nothing whichever it picks.
    const bool movedBack = !(keepsOlder && older.empty()) &&
                           copies.write(own.saveTo, beside.entries, &error) &&
                           copies.remove(beside.saveTo, &error);
    const std::string kept = older.empty() ? "" : "; kept the older " + name + " as " + older;
    if (!movedBack) {
        logPrintf(LogPriority::Error, kTag,
                  "%s: the game goes on from %s%s, but cannot move it back to %s (%s), so it "
                  "saves to %s",
                  why.c_str(), fallback.c_str(), kept.c_str(), name.c_str(), error.c_str(),
                  beside.saveTo.c_str());
        return {beside.entries, beside.saveTo};
    }
    logPrintf(own.state == OpenedStore::KeptAside ? LogPriority::Error : LogPriority::Warn, kTag,
              "%s: the game goes on from %s, moved back to %s%s", why.c_str(), fallback.c_str(),
              own.saveTo.c_str(), kept.c_str());
    return {beside.entries, own.saveTo};
}

// The own copy is used; a fallback beside it is dealt with so that it never wins later.
ChosenStore keepOwn(const std::string& name, const OpenedStore& own, const OpenedStore& beside,
                    StoreCopies& copies) {
    const std::string fallback = name + kFallbackSuffix;
    std::string said;
    // Also true for a missing fallback, which matters only if something is said: the flag just
    // picks the log priority.
    bool trouble = beside.state != OpenedStore::Read;
    switch (beside.state) {
        case OpenedStore::Missing:
            break;
        case OpenedStore::KeptAside:
            said = beside.problem;
            break;
        case OpenedStore::Unreadable:
            said = beside.problem + "; it is left as it is";
            break;
        // Reached only when both copies were read and the own one is strictly newer, such as 200
        // against 100; openWithFallback sends the other cases to moveBack.
        case OpenedStore::Read: {
            std::string error;
            said = fallback + savedAtText(beside) + " is older than " + name + savedAtText(own);
            if (beside.entries == own.entries) {
                trouble = !copies.remove(beside.saveTo, &error);
                said += trouble ? " and holds what it holds, but cannot be removed (" + error +
                                      "); it is left as it is"
                                : " and holds what it holds; removed it";
            } else {
                const std::string older = copies.keepOlder(beside.saveTo, &error);
                trouble = older.empty();
                said += trouble ? " and cannot be kept aside (" + error + "); it is left as it is"
                                : "; kept it as " + older;
            }
            break;
        }
    }
    // The damage to the own copy goes first in the line, ahead of what was said about the
    // fallback, and raises it to an error.
    if (own.state == OpenedStore::KeptAside) {
        said = own.problem + " and started empty" + (said.empty() ? "" : "; " + said);
        trouble = true;
    } else if (!said.empty()) {
        said += own.state == OpenedStore::Read ? "; the game goes on from " + name
                                               : "; the game starts with defaults";
    }
    // Nothing is logged on an ordinary start: no fallback, and an own copy that was read or does
    // not exist yet.
    if (!said.empty()) {
        logPrintf(trouble ? LogPriority::Error : LogPriority::Warn, kTag, "%s", said.c_str());
    }
    return {own.entries, own.saveTo};
}

}  // namespace

OpenedStore damagedCopy(const std::string& name, const std::string& reason, const std::string& copy,
                        const std::string& whyNotKept) {
    OpenedStore opened;
    opened.saveTo = name;
    // No copy name means the damaged file is still in its place. Unreadable keeps saves away from
    // it, while KeptAside lets a new file take the freed name.
    if (copy.empty()) {
        opened.state = OpenedStore::Unreadable;
        opened.problem =
            name + " is damaged (" + reason + ") and cannot be kept aside (" + whyNotKept + ")";
        return opened;
    }
    opened.state = OpenedStore::KeptAside;
    opened.problem = name + " is damaged (" + reason + "); kept it as " + copy;
    return opened;
}

ChosenStore openWithFallback(const std::string& name, StoreCopies& copies) {
    // Both are opened before the choice, and opening already acts on the disk: StoreFiles removes
    // leftover temporary files and moves a damaged file aside.
    const OpenedStore own = copies.open(name);
    const OpenedStore beside = copies.open(name + kFallbackSuffix);
    if (!own.usable()) {
        return goOnBeside(own, beside);
    }
    // A tie goes to the fallback, which also covers storage without times, where both are 0. Own
    // 200 and fallback 200 move back; own 201 is kept.
    if (beside.state == OpenedStore::Read &&
        (own.state != OpenedStore::Read || beside.savedAt >= own.savedAt)) {
        return moveBack(name, own, beside, copies);
    }
    return keepOwn(name, own, beside, copies);
}

}  // namespace engine
