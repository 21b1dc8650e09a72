// A texture: an image the renderer may upload. Textures are shared by the sprites that show them
// and live as long as any holder does; those loaded from the asset folders are held by the picture
// cache for the life of the process. The pixels stay with the texture (one copy per picture): the
// renderer packs them again after it starts its atlas over or gets a new GL context.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/image.h"

namespace engine {

class AssetFiles;

class Texture {
  public:
    explicit Texture(Image image);
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const Image& image() const { return image_; }
    // Unique per texture for the life of the process; renderers key their uploads on it.
    uint64_t id() const { return id_; }

    // The texture of an asset picture, decoded the first time its file is asked for and the same
    // texture after that (see TextureCache); null (with a logged reason) on failure.
    static std::shared_ptr<Texture> load(const AssetFiles& assets, const std::string& name);

  private:
    Image image_;
    uint64_t id_;
};

}  // namespace engine
