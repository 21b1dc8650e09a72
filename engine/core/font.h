// TrueType fonts at one pixel size: metrics, kerning and glyph bitmaps, from a TTF file in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetFiles;

struct GlyphMetrics {
    float advance = 0.0f;  // pen advance in pixels
    // Bitmap box relative to the pen on the baseline, y downwards (top is usually negative).
    int left = 0, top = 0, width = 0, height = 0;
};

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;  // width * height bytes, 0 = empty, 255 = full
};

class Font {
  public:
    // Null when the data is not a usable TrueType font, saying why in *why when it is given.
    static std::shared_ptr<Font> fromData(std::vector<uint8_t> ttf, float pixelSize,
                                          std::string* why = nullptr);
    // Null (with a logged reason) when the asset is missing or not a font.
    static std::shared_ptr<Font> load(const AssetFiles& assets, const std::string& name,
                                      float pixelSize);
    ~Font();

    float pixelSize() const { return pixelSize_; }
    float ascent() const;   // pixels above the baseline
    float descent() const;  // pixels below the baseline (positive)
    float lineHeight() const;
    GlyphMetrics metrics(uint32_t codepoint) const;
    float kerning(uint32_t left, uint32_t right) const;
    GlyphBitmap rasterize(uint32_t codepoint) const;

  private:
    Font() = default;
    // fromData, saying why on failure.
    static std::shared_ptr<Font> create(std::vector<uint8_t> ttf, float pixelSize,
                                        std::string* why);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    float pixelSize_ = 0.0f;
};

}  // namespace engine
