// Symbolic links followed one step at a time with lstat and readlink.
#include "engine/store/link_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <vector>

namespace engine {

namespace {

// As many links as the kernel follows before it reports a loop.
constexpr int kMaxLinks = 40;

}  // namespace

bool followLinks(const std::string& path, std::string* target, std::string* error) {
    std::string current = path;
    for (int followed = 0; followed <= kMaxLinks; ++followed) {
        struct stat info {};
        // Anything that is not a link (or is not there) ends the chain; reading it tells the rest.
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            *target = current;
            return true;
        }
        // Some file systems report no size for a link.
        std::vector<char> link(std::max<size_t>(static_cast<size_t>(info.st_size), PATH_MAX) + 1);
        const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<size_t>(n) >= link.size()) {
            *error = "cannot read the link " + current + ": " +
                     (n < 0 ? std::strerror(errno) : "it changed while being read");
            return false;
        }
        const std::filesystem::path next(std::string(link.data(), static_cast<size_t>(n)));
        current = next.is_absolute()
                      ? next.string()
                      : (std::filesystem::path(current).parent_path() / next).string();
    }
    *error = "the links from " + path + " go round in a loop";
    return false;
}

}  // namespace engine
