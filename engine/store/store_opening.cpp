// The choice between a store's own copy and its fallback, and the messages that tell the player.
#include "engine/store/store_opening.h"

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr const char* kTag = "store";
// Appended to the whole name, so "dir/save" falls back to "dir/save.fallback" in the same folder.
constexpr const char* kFallbackSuffix = ".fallback";

}  // namespace

OpenedStore damagedCopy(const std::string& name, const std::string& reason, const std::string& copy,
                        const std::string& whyNotKept) {
    OpenedStore opened;
    // An empty copy means the rename failed and the damaged file is still at name, so it is
    // reported like an unreadable one, with no path to save to.
    if (copy.empty()) {
        opened.state = OpenedStore::Unreadable;
        opened.problem =
            name + " is damaged (" + reason + ") and cannot be kept aside (" + whyNotKept + ")";
        return opened;
    }
    opened.state = OpenedStore::KeptAside;
    // The rename has freed this name, so the next save creates a new file here.
    opened.saveTo = name;
    logPrintf(LogPriority::Error, kTag, "%s is damaged (%s); kept it as %s and started empty",
              name.c_str(), reason.c_str(), copy.c_str());
    return opened;
}

std::string openWithFallback(const std::string& name,
                             const std::function<OpenedStore(const std::string&)>& open) {
    const OpenedStore own = open(name);
    if (own.usable()) {
        // May differ from name: behind a symbolic link it is the link's target.
        return own.saveTo;
    }
    const OpenedStore beside = open(name + kFallbackSuffix);
    if (!beside.usable()) {
        logPrintf(LogPriority::Error, kTag,
                  "%s; %s. Both are left as they are; the game starts with defaults and its "
                  "progress is not saved",
                  own.problem.c_str(), beside.problem.c_str());
        // The empty path makes FileKeyValueStore::persist() refuse each save, so neither file is
        // overwritten.
        return "";
    }
    logPrintf(LogPriority::Error, kTag, "%s. It is left as it is; the game %s and saves to %s",
              own.problem.c_str(),
              beside.state == OpenedStore::Read ? "goes on from the progress saved beside it"
                                                : "starts with defaults",
              beside.saveTo.c_str());
    return beside.saveTo;
}

}  // namespace engine
