// Asset lookup over root folders and search paths, and whole-file reads. Names that could reach
// outside the roots (absolute, or with a ".." component) are refused.
#include "engine/assets/asset_files.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>

#include <sys/stat.h>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr const char* kTag = "assets";

// A non-empty name is safe when it is relative and has no ".." component.
bool isSafeName(const std::string& name) {
    // front() needs a non-empty string; resolve() turns empty names away before calling this.
    if (name.front() == '/') {
        return false;
    }
    size_t start = 0;
    // Compares whole components, so "a/../b" is refused at its second component while "a..b"
    // passes. The last component ends at the string's size, which puts start one past it and ends
    // the loop.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        if (name.compare(start, end - start, "..") == 0) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// An empty dir adds no slash, since a leading one would turn a relative name into an absolute
// path.
std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) {
        return name;
    }
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// The error_code overload makes a failed lookup, such as a missing folder, count as "no file"
// instead of throwing.
bool isFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Lets unique_ptr own the handle, so each early return in read() closes the file.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

void AssetFiles::addRoot(const std::string& dir) {
    roots_.push_back(dir);
}

void AssetFiles::addRootFirst(const std::string& dir) {
    roots_.insert(roots_.begin(), dir);
}

void AssetFiles::reportRefused(const std::string& name) const {
    // insert() reports true only for a new name, which limits the log to one line per name. The
    // set is mutable so that const lookups can record it.
    if (refused_.insert(name).second) {
        logPrintf(LogPriority::Error, kTag,
                  "refused asset name \"%s\": names must be relative and may not contain \"..\"",
                  name.c_str());
    }
}

std::optional<std::string> AssetFiles::resolve(const std::string& name) const {
    if (name.empty()) {
        return std::nullopt;
    }
    if (!isSafeName(name)) {
        reportRefused(name);
        return std::nullopt;
    }
    // With roots A and B, search path "hd" and name "x.png", the order is A/hd/x.png, A/x.png,
    // B/hd/x.png, B/x.png. The root outranks the search path: a plain file in A hides an "hd" one
    // in B.
    for (const auto& root : roots_) {
        for (const auto& searchPath : searchPaths_) {
            std::string candidate = join(join(root, searchPath), name);
            // Late files are matched by exact text, so the path given to addLateFile must be
            // spelled just as join() builds it here.
            if (isFile(candidate) || late_.count(candidate) > 0) {
                return candidate;
            }
        }
        std::string candidate = join(root, name);
        if (isFile(candidate) || late_.count(candidate) > 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> AssetFiles::read(const std::string& name) const {
    const auto path = resolve(name);
    if (!path) {
        return std::nullopt;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path->c_str(), "rb"));
    if (!file) {
        logPrintf(LogPriority::Error, kTag, "cannot open %s", path->c_str());
        return std::nullopt;
    }
    // The size is taken from the open file, so a file swapped after the lookup is judged itself.
    struct stat info {};
    if (fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
        logPrintf(LogPriority::Error, kTag, "cannot read %s: not a regular file", path->c_str());
        return std::nullopt;
    }
    const uint64_t size = static_cast<uint64_t>(info.st_size);
    // Checked before the buffer is sized, so an oversized file costs no memory.
    if (size > kMaxFileBytes) {
        logPrintf(LogPriority::Error, kTag,
                  "refused %s: %llu bytes, more than the %llu bytes an asset may have",
                  path->c_str(), static_cast<unsigned long long>(size),
                  static_cast<unsigned long long>(kMaxFileBytes));
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    try {
        bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        logPrintf(LogPriority::Error, kTag, "cannot read %s: out of memory for %llu bytes",
                  path->c_str(), static_cast<unsigned long long>(size));
        return std::nullopt;
    }
    // A file that shrank since fstat gives a short read and fails; one that grew is cut at the
    // measured size. An empty file succeeds with an empty vector, which differs from nothing.
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        logPrintf(LogPriority::Error, kTag, "cannot read %s", path->c_str());
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
