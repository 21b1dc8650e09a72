// Textures: decoded images with a process-wide identity, loaded from the asset folders once each.
#include "engine/core/texture.h"

#include <atomic>

#include "engine/core/texture_cache.h"

namespace engine {

namespace {

std::atomic<uint64_t> nextTextureId{1};

}  // namespace

Texture::Texture(Image image) : image_(std::move(image)), id_(nextTextureId++) {}

std::shared_ptr<Texture> Texture::load(const AssetFiles& assets, const std::string& name) {
    return TextureCache::shared().load(assets, name);
}

}  // namespace engine
