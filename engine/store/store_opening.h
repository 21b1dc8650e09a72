// What a store does with what it finds at start, shared by the store file and the browser's
// storage. A store has its own copy and "<name>.fallback" beside it, which is written only while
// the own copy cannot be read. Neither is replaced while it cannot be read, and the progress in
// either is never dropped once it can:
// - the own copy cannot be read: the store goes on from the fallback and saves there, or saves
//   nothing when that cannot be read either;
// - the fallback holds progress and is no older than the own copy, or the own copy holds none
//   (not there, or damaged and kept aside): the store goes on from the fallback and moves it back.
//   The older own copy is kept as "<name>.older-N", the fallback's entries replace the own copy
//   durably, and only after that the fallback is removed; saves then go to the own copy. When a
//   step fails, nothing more is moved and saves go on to the fallback;
// - otherwise the own copy is used, and an older fallback is kept as "<name>.fallback.older-N" so
//   that it can never win later.
// "Older" goes by the times the copies were saved (a file's modification time). A tie goes to the
// fallback, and so does storage that keeps no times (the browser's): the fallback is only written
// while the own copy cannot be read, and once it is moved back it is gone, so a fallback that is
// there and no older holds the latest play. A copy that holds exactly what the chosen one holds
// is removed instead of kept. Every case but a plain read, a missing copy or both missing is said
// in the log, in one line.
#pragma once

#include <map>
#include <string>

namespace engine {

// How one copy of a store (a file, a localStorage item) was found.
struct OpenedStore {
    enum State { Missing, Read, KeptAside, Unreadable };
    State state = Missing;
    std::string saveTo;   // where saves of this copy go
    std::string problem;  // for Unreadable: why; for KeptAside: where the damaged bytes went
    std::map<std::string, std::string> entries;  // for Read: what it holds
    // For Read: when it was last saved, in nanoseconds since 1970; 0 where no time is kept.
    long long savedAt = 0;
    bool usable() const { return state != Unreadable; }
};

// The outcome for a damaged copy: KeptAside when copy names where its bytes went; Unreadable when
// they could not be moved (whyNotKept says why).
OpenedStore damagedCopy(const std::string& name, const std::string& reason, const std::string& copy,
                        const std::string& whyNotKept);

// What a store's storage does with one of its copies; each copy is named by its saveTo.
class StoreCopies {
  public:
    virtual ~StoreCopies() = default;
    // Reads the copy called name; a damaged one is moved aside to a numbered copy.
    virtual OpenedStore open(const std::string& name) = 0;
    // Moves the copy to the next free "<saveTo>.older-N"; returns that name, or "" with the
    // reason in *error.
    virtual std::string keepOlder(const std::string& saveTo, std::string* error) = 0;
    // Replaces the copy with entries, as persistently as the storage allows.
    virtual bool write(const std::string& saveTo, const std::map<std::string, std::string>& entries,
                       std::string* error) = 0;
    virtual bool remove(const std::string& saveTo, std::string* error) = 0;
};

struct ChosenStore {
    std::map<std::string, std::string> entries;
    std::string saveTo;  // where saves go; "" for nowhere
};

// Opens name and name + ".fallback" and chooses between them as above.
ChosenStore openWithFallback(const std::string& name, StoreCopies& copies);

}  // namespace engine
