// Crash-safe file replacement: the new bytes go to a temporary file in the same folder, which is
// flushed to disk and renamed over the old file, and the folder itself is then flushed. A reader
// sees either the old file or the new one, never a mix.
#pragma once

#include <string>

namespace engine {

// Creates the file's folder when missing. On failure returns false, says why in *error, and leaves
// the old file and no temporary file behind.
bool replaceFileAtomically(const std::string& path, const std::string& bytes, std::string* error);

enum class ReadStatus { Read, Missing, Failed };
// Reads a whole file into out; on Failed, says why in *error.
ReadStatus readWholeFile(const std::string& path, std::string& out, std::string* error);

}  // namespace engine
