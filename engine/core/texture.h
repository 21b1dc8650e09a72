// A texture: an image the renderer may upload. Textures are shared by the sprites that show them
// and live as long as any holder does.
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

    // Reads and decodes an asset into a new texture; null (with a logged reason) on failure.
    static std::shared_ptr<Texture> load(const AssetFiles& assets, const std::string& name);

  private:
    Image image_;
    uint64_t id_;
};

}  // namespace engine
