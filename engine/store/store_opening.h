// What a store does with what it finds at start, shared by the store file and the browser's
// storage: its own copy is used when it was read or is not there; one that is there but cannot be
// read is left as it is, and the store goes on with "<name>.fallback" beside it instead, or saves
// nothing when that cannot be read either. Every case but a plain read or a missing one is said
// in the log.
#pragma once

#include <functional>
#include <string>

namespace engine {

// How one copy of a store (a file, a localStorage item) was found.
struct OpenedStore {
    enum State { Missing, Read, KeptAside, Unreadable };
    State state = Missing;
    std::string saveTo;   // where saves of this copy go
    std::string problem;  // for Unreadable: why, naming the copy
    bool usable() const { return state != Unreadable; }
};

// The outcome for a damaged copy: KeptAside, said in the log, when copy names where its bytes
// went; Unreadable when they could not be moved (whyNotKept says why).
OpenedStore damagedCopy(const std::string& name, const std::string& reason, const std::string& copy,
                        const std::string& whyNotKept);

// Opens name and, when it cannot be read, name + ".fallback"; returns where saves go ("" for
// nowhere). open reads a copy into the store's entries when it is intact.
std::string openWithFallback(const std::string& name,
                             const std::function<OpenedStore(const std::string&)>& open);

}  // namespace engine
