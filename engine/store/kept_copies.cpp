// Numbered copies kept aside in the store file's folder.
#include "engine/store/kept_copies.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

namespace engine {

namespace {

// Copy numbers longer than this are not ours (and would not fit the counter).
constexpr size_t kMaxNumberDigits = 9;

// The copy's number when name is a copy of that kind of the file called base, else 0.
long copyNumber(const std::string& name, const std::string& base, const std::string& kind) {
    const std::string prefix = keptCopyPrefix(base, kind);
    // Only the names this file gives: digits without a leading zero.
    if (name.size() <= prefix.size() || name.size() - prefix.size() > kMaxNumberDigits ||
        name.compare(0, prefix.size(), prefix) != 0 || name[prefix.size()] == '0' ||
        !std::all_of(name.begin() + prefix.size(), name.end(),
                     [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    return std::stol(name.substr(prefix.size()));
}

}  // namespace

std::string keptCopyPrefix(const std::string& name, const std::string& kind) {
    return name + "." + kind + "-";
}

std::string keepCopyAside(const std::string& path, const std::string& kind, std::string* error) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const std::string base = fs::path(path).filename().string();
    std::vector<long> numbers;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (const long n = copyNumber(it->path().filename().string(), base, kind); n > 0) {
            numbers.push_back(n);
        }
    }
    long next = numbers.empty() ? 1 : *std::max_element(numbers.begin(), numbers.end()) + 1;
    std::string copy = keptCopyPrefix(path, kind) + std::to_string(next);
    // The folder could not be listed, or a copy appeared meanwhile: never rename over one.
    for (struct stat info{}; ::lstat(copy.c_str(), &info) == 0;) {
        copy = keptCopyPrefix(path, kind) + std::to_string(++next);
    }
    if (std::rename(path.c_str(), copy.c_str()) != 0) {
        *error = "cannot rename it to " + copy + ": " + std::strerror(errno);
        return "";
    }
    numbers.push_back(next);
    std::sort(numbers.begin(), numbers.end(), std::greater<long>());
    for (size_t i = kKeptCopies; i < numbers.size(); ++i) {
        fs::remove(keptCopyPrefix(path, kind) + std::to_string(numbers[i]), ec);
    }
    return copy;
}

}  // namespace engine
