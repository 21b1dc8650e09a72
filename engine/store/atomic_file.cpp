// POSIX implementation of the crash-safe file replacement and of whole-file reads.
#include "engine/store/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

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
    // Closes now and reports whether the close succeeded (it can report a failed write).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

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

// Writes bytes to a new temporary file next to path; returns its name, or "" on failure.
std::string writeTemporary(const std::string& path, const std::string& bytes, std::string* error) {
    std::string name = path + ".tmp-XXXXXX";
    Descriptor fd(::mkstemp(name.data()));
    if (fd.get() < 0) {
        *error = describe("cannot create a temporary file for", path, errno);
        return "";
    }
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0 || !fd.close()) {
        *error = describe("cannot write", name, errno);
        ::unlink(name.c_str());
        return "";
    }
    return name;
}

}  // namespace

bool replaceFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
    std::string ignored;
    error = error ? error : &ignored;
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        *error = "cannot create the folder " + folder.string() + ": " + ec.message();
        return false;
    }
    const std::string temporary = writeTemporary(path, bytes, error);
    if (temporary.empty()) {
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        *error = describe("cannot replace", path, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    // Makes the rename itself durable. Some file systems cannot flush a folder; the file is in
    // place either way, so a failure here is not reported.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (dir.get() >= 0) {
        ::fsync(dir.get());
    }
    return true;
}

ReadStatus readWholeFile(const std::string& path, std::string& out, std::string* error) {
    Descriptor fd(::open(path.c_str(), O_RDONLY));
    if (fd.get() < 0) {
        // ENOTDIR: a folder on the way is a file, so this file cannot exist either.
        if (errno == ENOENT || errno == ENOTDIR) {
            return ReadStatus::Missing;
        }
        *error = describe("cannot open", path, errno);
        return ReadStatus::Failed;
    }
    out.clear();
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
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
        out.append(chunk, static_cast<size_t>(n));
    }
}

}  // namespace engine
