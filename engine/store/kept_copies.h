// Copies of a store kept aside for a human to look at instead of being lost: a damaged one, and
// an older one that a newer copy of the same store replaced. Each goes under a name of its own,
// "<file>.<kind>-N" with N counting up, and only the newest few of a kind stay, so that neither a
// second copy overwrites the first nor a damage that repeats fills the disk.
#pragma once

#include <string>

namespace engine {

constexpr int kKeptCopies = 5;
// The kinds of copies: a store that could not be decoded, and one a newer copy replaced.
constexpr const char* kDamagedCopy = "damaged";
constexpr const char* kOlderCopy = "older";

// "<name>.<kind>-": followed by the copy's number.
std::string keptCopyPrefix(const std::string& name, const std::string& kind);

// Renames the file at path to the next free copy name of that kind and deletes the copies of that
// kind beyond the newest kKeptCopies. Returns the copy's path, or "" with the reason in *error
// when the file could not be moved (it is then where it was).
std::string keepCopyAside(const std::string& path, const std::string& kind, std::string* error);

}  // namespace engine
