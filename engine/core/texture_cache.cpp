// The process-wide picture cache.
#include "engine/core/texture_cache.h"

#include <optional>
#include <vector>

#include "engine/assets/asset_files.h"
#include "engine/core/image.h"
#include "engine/core/log.h"
#include "engine/core/texture.h"

namespace engine {

TextureCache& TextureCache::shared() {
    // Never destroyed: textures may be released by holders that outlive static destruction.
    static auto* cache = new TextureCache;
    return *cache;
}

std::shared_ptr<Texture> TextureCache::load(const AssetFiles& assets, const std::string& name) {
    const std::optional<std::string> path = assets.resolve(name);
    if (!path) {
        logPrintf(LogPriority::Error, "engine", "texture: cannot read \"%s\"", name.c_str());
        return nullptr;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto found = textures_.find(*path);
        if (found != textures_.end()) {
            return found->second;
        }
    }
    const std::optional<std::vector<uint8_t>> bytes = assets.read(name);
    if (!bytes) {
        logPrintf(LogPriority::Error, "engine", "texture: cannot read \"%s\"", name.c_str());
        return nullptr;
    }
    std::string why;
    std::optional<Image> image = Image::decode(bytes->data(), bytes->size(), &why);
    if (!image) {
        logPrintf(LogPriority::Error, "engine", "texture: \"%s\": %s", name.c_str(), why.c_str());
        return nullptr;
    }
    const size_t bytesDecoded = image->rgba.size();
    auto texture = std::make_shared<Texture>(std::move(*image));
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto [entry, added] = textures_.emplace(*path, std::move(texture));
    if (added) {
        ++counts_.pictures;
        counts_.decodedBytes += bytesDecoded;
    }
    return entry->second;
}

TextureCache::Counts TextureCache::counts() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return counts_;
}

}  // namespace engine
