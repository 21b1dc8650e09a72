// The profile text in the engine's key-value store, under the key "Mosswick". MainLayer's
// saveData and readData are these calls; the profile store reaches them here without the host.
#pragma once

#include <string>

// The key of the per-level record's text (LevelProgress), beside the profile text. A build that
// knows only the profile text leaves it alone.
constexpr const char* kLevelProgressKey = "Mosswick.levels";

// Stores the profile text; 0 for a null text or when it is not on disk, 1 when it is.
int storeProfileText(char* text);
// Waits until the stored text is on disk; false when it is not (its save failed) or without an
// engine.
bool storedProfileOnDisk();
// Copies the stored text (at most 63 characters) into a 64-byte buffer; 0 for a null buffer or
// without an engine.
int readStoredProfileText(char* buffer);
// Why the profile cannot be saved, as the store says it ("/data/app is not writable"), or "" when
// it can be (or there is no engine).
std::string profileSavingProblem();
// Stores the per-level record's text; false when it is not on disk (it is kept in memory) or
// without an engine.
bool storeLevelProgressText(const std::string& text);
// The stored per-level record's text; false when none is stored (a store of an older build) or
// without an engine.
bool readStoredLevelProgressText(std::string* text);
