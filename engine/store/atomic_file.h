// Crash-safe file replacement: the new bytes go to a temporary file in the same folder, which is
// flushed to disk and renamed over the old file, and the folder itself is then flushed. A reader
// sees either the old file or the new one, never a mix. The temporary file is locked while it is
// written, so that a later start can tell the leftovers of a killed save from a save in progress.
//
// And bounded reads of the store's own files: only regular files are read, never more than a
// limit, and a FIFO or a device in the file's place is refused at once instead of blocking.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace engine {

// The largest store file read or written; a store holds a few short texts, so anything near
// this is not a store.
constexpr size_t kStoreFileLimit = 1 << 20;

// Creates the file's folder when missing. On failure returns false, says why in *error, and leaves
// the old file and no temporary file behind.
bool replaceFileAtomically(const std::string& path, const std::string& bytes, std::string* error);

// Creates the file's folder when missing and checks that files can be made in it, without touching
// the file: the quick part of a replacement, which a caller can run before handing the rest to
// another thread. On failure returns false and says why in *error.
bool prepareFolderFor(const std::string& path, std::string* error);

// Whether the file's folder can take new files, found out at once by making the folder when it
// is missing and creating (and removing) a file in it: permission bits alone miss a read-only
// mount or a file system that is full.
struct FolderProbe {
    bool writable = false;
    std::string problem;  // when not writable, for the player: "<folder> is not writable" and such
    std::string detail;   // when not writable, for the log: the system's reason
};
FolderProbe probeFolderFor(const std::string& path);

// Removes the temporary files that killed replacements of path left beside it, leaving those a
// running save holds; returns how many went.
int removeLeftoverTemporaries(const std::string& path);

// The system calls the reads go through. Tests replace them to get failures that a file system
// does not give on demand: a permission error to root, an I/O error, memory running out.
struct FileCalls {
    int (*open)(const char* path, int flags);
    ssize_t (*read)(int fd, void* buffer, size_t size);
};
const FileCalls& systemFileCalls();

enum class ReadStatus { Read, Missing, Failed };
// Reads a whole regular file of at most limit bytes into out, and when modified is given, the
// file's modification time in nanoseconds since 1970. Failed, with the reason in *error, for
// anything else that is there: a folder, a FIFO, a device, a larger file, a file that cannot be
// opened or read, or memory running out.
ReadStatus readWholeFile(const std::string& path, size_t limit, const FileCalls& calls,
                         std::string& out, std::string* error, long long* modified = nullptr);

}  // namespace engine
