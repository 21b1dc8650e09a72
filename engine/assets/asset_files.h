// Asset lookup: a name is tried under every root folder (in order), first inside each search path
// (in order), then as it stands. Names are relative; one that is absolute or climbs out with ".."
// is refused, so a name taken from a data file cannot reach outside the asset folders.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class AssetFiles {
  public:
    // Far above the largest file the game ships; a larger file is refused before it is read.
    static constexpr uint64_t kMaxFileBytes = uint64_t{64} << 20;

    // Roots are searched in the order given; addRootFirst puts one before the others.
    void addRoot(const std::string& dir);
    void addRootFirst(const std::string& dir);
    const std::vector<std::string>& roots() const { return roots_; }
    void setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // A file the platform fetches after the start (a web page's music): lookups find it under this
    // full path before it has arrived; reads succeed once it is there.
    void addLateFile(const std::string& path) { late_.insert(path); }

    // The full path of the first existing (or late) file for the name, or nothing.
    std::optional<std::string> resolve(const std::string& name) const;
    bool exists(const std::string& name) const { return resolve(name).has_value(); }
    // The whole file, or nothing (with a logged reason) when it is missing, unreadable, not a
    // regular file, larger than kMaxFileBytes or more than memory can hold.
    std::optional<std::vector<uint8_t>> read(const std::string& name) const;

  private:
    // Logs a refused name the first time it is asked for.
    void reportRefused(const std::string& name) const;

    std::vector<std::string> roots_;
    std::vector<std::string> searchPaths_;
    std::set<std::string> late_;
    mutable std::set<std::string> refused_;
};

}  // namespace engine
