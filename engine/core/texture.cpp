// Textures: decoded images with a process-wide identity, loaded from the asset folders.
#include "engine/core/texture.h"

#include <atomic>

#include "engine/assets/asset_files.h"
#include "engine/core/log.h"

namespace engine {

namespace {

std::atomic<uint64_t> nextTextureId{1};

}  // namespace

Texture::Texture(Image image) : image_(std::move(image)), id_(nextTextureId++) {}

std::shared_ptr<Texture> Texture::load(const AssetFiles& assets, const std::string& name) {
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
    return std::make_shared<Texture>(std::move(*image));
}

}  // namespace engine
