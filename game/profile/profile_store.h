// The profile text in the engine's key-value store, under the key "Mosswick". MainLayer's
// saveData and readData are these calls; the profile store reaches them here without the host.
#pragma once

#include <string>

// The key of the per-level record's text (LevelProgress), beside the profile text. A build that
// knows only the profile text leaves it alone.
constexpr const char* kLevelProgressKey = "Mosswick.levels";
// The keys of the record of the levels after the pack (BeyondProgress) and of the daily level
// (DailyRecord), kept the same way.
constexpr const char* kBeyondProgressKey = "Mosswick.beyond";
constexpr const char* kDailyRecordKey = "Mosswick.daily";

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
// Stores the text of a record kept beside the profile text under its key (what names the record
// in the log line when it fails); false when it is not on disk (it is kept in memory) or without
// an engine.
bool storeRecordText(const char* key, const char* what, const std::string& text);
// The stored text under the key; false when none is stored (a store of an older build) or
// without an engine.
bool readStoredRecordText(const char* key, std::string* text);
// The per-level record's text under kLevelProgressKey.
bool storeLevelProgressText(const std::string& text);
bool readStoredLevelProgressText(std::string* text);
