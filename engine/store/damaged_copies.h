// Damaged store files kept aside for a human to look at: each one under a name of its own,
// "<file>.damaged-N" with N counting up, and only the newest few, so that neither a second damage
// overwrites the first copy nor a damage that repeats fills the disk.
#pragma once

#include <string>

namespace engine {

constexpr int kKeptDamagedCopies = 5;

// "<name>.damaged-": followed by the copy's number.
std::string damagedCopyPrefix(const std::string& name);

// Renames the file at path to the next free copy name and deletes the copies beyond the newest
// kKeptDamagedCopies. Returns the copy's path, or "" with the reason in *error when the file
// could not be moved (it is then where it was).
std::string keepDamagedCopy(const std::string& path, std::string* error);

}  // namespace engine
