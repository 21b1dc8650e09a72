// POSIX implementation of the crash-safe file replacement, of the clean-up after killed ones and of
// bounded whole-file reads.
#include "engine/store/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

namespace engine {

namespace {

constexpr const char* kTemporarySuffix = ".tmp-";
constexpr size_t kTemporaryRandomLength = 6;  // mkstemp's XXXXXX

std::string describe(const std::string& what, const std::string& path, int err) {
    return what + " " + path + ": " + std::strerror(err);
}

// Closes a descriptor on every path out of a scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::filesystem::path folderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Whether name is one of the temporary file names made for a file called base.
bool isTemporaryName(const std::string& name, const std::string& base) {
    const std::string prefix = base + kTemporarySuffix;
    if (name.size() != prefix.size() + kTemporaryRandomLength ||
        name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) {
            return false;
        }
    }
    return true;
}

// What a file that is not a regular one is, for messages.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

int systemOpen(const char* path, int flags) {
    return ::open(path, flags);
}

}  // namespace

const FileCalls& systemFileCalls() {
    static const FileCalls calls{systemOpen, ::read};
    return calls;
}

bool prepareFolderFor(const std::string& path, std::string* error) {
    const std::filesystem::path folder = folderOf(path);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        *error = "cannot create the folder " + folder.string() + ": " + ec.message();
        return false;
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        *error = describe("cannot create files in", folder.string(), errno);
        return false;
    }
    return true;
}

FolderProbe probeFolderFor(const std::string& path) {
    FolderProbe probe;
    const std::filesystem::path folder = folderOf(path);
    std::error_code ec;
    if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec)) {
        probe.problem = folder.string() + " is not a folder";
        probe.detail = probe.problem;
        return probe;
    }
    if (!prepareFolderFor(path, &probe.detail)) {
        probe.problem =
            folder.string() +
            (std::filesystem::is_directory(folder, ec) ? " is not writable" : " cannot be created");
        return probe;
    }
    std::string name = (folder / ".write-check-XXXXXX").string();
    const Descriptor fd(::mkstemp(name.data()));
    if (fd.get() < 0) {
        probe.problem = folder.string() + " is not writable";
        probe.detail = describe("cannot create files in", folder.string(), errno);
        return probe;
    }
    ::unlink(name.c_str());
    probe.writable = true;
    return probe;
}

bool replaceFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
    std::string ignored;
    error = error ? error : &ignored;
    if (!prepareFolderFor(path, error)) {
        return false;
    }
    const std::filesystem::path folder = folderOf(path);
    std::string temporary = path + kTemporarySuffix + std::string(kTemporaryRandomLength, 'X');
    Descriptor fd(::mkstemp(temporary.data()));
    if (fd.get() < 0) {
        *error = describe("cannot create a temporary file for", path, errno);
        return false;
    }
    // Held until the file is renamed and closed, so that no clean-up takes this file for a killed
    // save's leftover. A file system without locks still saves; its leftovers then stay.
    ::flock(fd.get(), LOCK_EX | LOCK_NB);
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) {
        *error = describe("cannot write", temporary, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        *error = describe("cannot replace", path, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    // Makes the rename itself durable. Some file systems cannot flush a folder; the file is in
    // place either way, so a failure here is not reported.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) {
        ::fsync(dir.get());
    }
    return true;
}

int removeLeftoverTemporaries(const std::string& path) {
    const std::filesystem::path folder = folderOf(path);
    const std::string base = std::filesystem::path(path).filename().string();
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isTemporaryName(name, base)) {
            continue;
        }
        const std::string file = it->path().string();
        Descriptor fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat info {};
        // A save that still runs holds its lock; a killed one's lock went with its process.
        if (fd.get() >= 0 && ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && ::unlink(file.c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

ReadStatus readWholeFile(const std::string& path, size_t limit, const FileCalls& calls,
                         std::string& out, std::string* error, long long* modified) {
    // Non-blocking, so that opening a FIFO does not wait for a writer; a regular file reads the
    // same either way.
    Descriptor fd(calls.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        // ENOTDIR: a folder on the way is a file, so this file cannot exist either.
        if (errno == ENOENT || errno == ENOTDIR) {
            return ReadStatus::Missing;
        }
        *error = describe("cannot open", path, errno);
        return ReadStatus::Failed;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        *error = describe("cannot examine", path, errno);
        return ReadStatus::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        *error = path + " is " + kindOf(info.st_mode) + ", not a file";
        return ReadStatus::Failed;
    }
    const std::string tooLarge =
        path + " is larger than a store file can be (" + std::to_string(limit) + " bytes)";
    if (static_cast<unsigned long long>(info.st_size) > limit) {
        *error = tooLarge;
        return ReadStatus::Failed;
    }
    if (modified) {
        constexpr long long kNanosecondsPerSecond = 1000000000;
        *modified = static_cast<long long>(info.st_mtim.tv_sec) * kNanosecondsPerSecond +
                    info.st_mtim.tv_nsec;
    }
    try {
        out.clear();
        out.reserve(static_cast<size_t>(info.st_size));
        char chunk[16384];
        for (;;) {
            const ssize_t n = calls.read(fd.get(), chunk, sizeof chunk);
            if (n == 0) {
                return ReadStatus::Read;
            }
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                *error = describe("cannot read", path, errno);
                return ReadStatus::Failed;
            }
            // The size examined may be out of date (a growing file, a size the kernel does not
            // know): the limit holds for what is read.
            if (out.size() + static_cast<size_t>(n) > limit) {
                *error = tooLarge;
                return ReadStatus::Failed;
            }
            out.append(chunk, static_cast<size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        *error = "not enough memory to read " + path;
        return ReadStatus::Failed;
    }
}

}  // namespace engine
