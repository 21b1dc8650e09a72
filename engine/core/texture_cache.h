// The process-wide picture cache: each picture file is decoded once, the first time any name
// resolving to it is asked for, and every later load of it hands out that same texture, so the
// renderer finds it already on its atlas page. Keyed by the resolved file path, so two names for
// one file share a texture and a file of the same name in an earlier asset folder is its own
// picture. A file changed on disk while the process runs keeps the picture first read.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

class AssetFiles;
class Texture;

class TextureCache {
  public:
    struct Counts {
        int pictures = 0;         // pictures decoded since the process started
        size_t decodedBytes = 0;  // their pixel bytes
    };

    static TextureCache& shared();

    // The cached texture of the file the name resolves to, decoded now when it is new; null (with
    // a logged reason) when it is missing or cannot be decoded. A failure is not remembered, so a
    // file that appears later is found.
    std::shared_ptr<Texture> load(const AssetFiles& assets, const std::string& name);
    Counts counts() const;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    Counts counts_;
};

}  // namespace engine
