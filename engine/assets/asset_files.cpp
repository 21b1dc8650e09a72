// Asset lookup over root folders and search paths, and whole-file reads. Names that could reach
// outside the roots (absolute, or with a ".." component) are refused.
#include "engine/assets/asset_files.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr const char* kTag = "assets";

// A non-empty name is safe when it is relative and has no ".." component.
bool isSafeName(const std::string& name) {
    if (name.front() == '/') {
        return false;
    }
    size_t start = 0;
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

std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) {
        return name;
    }
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

bool isFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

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
    for (const auto& root : roots_) {
        for (const auto& searchPath : searchPaths_) {
            std::string candidate = join(join(root, searchPath), name);
            if (isFile(candidate)) {
                return candidate;
            }
        }
        std::string candidate = join(root, name);
        if (isFile(candidate)) {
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
    std::error_code ec;
    const auto size = std::filesystem::file_size(*path, ec);
    std::vector<uint8_t> bytes(ec ? 0 : size);
    if (ec || std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        logPrintf(LogPriority::Error, kTag, "cannot read %s", path->c_str());
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
