// TrueType fonts through stb_truetype: vertical metrics, glyph metrics, kerning and coverage
// bitmaps at one pixel size (the size is the font's ascent-to-descent height). The rasterizer
// checks nothing itself: a font reaches it only after checkTrueType, and every glyph index it is
// given lies below the font's glyph count.
#include "engine/core/font.h"

#include <cmath>
#include <cstdint>
#include <string>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "engine/assets/asset_files.h"
#include "engine/core/log.h"
#include "engine/core/truetype_check.h"

namespace engine {

namespace {

constexpr uint32_t kLastCodepoint = 0x10FFFF;
// Far above any size text is drawn at; keeps glyph boxes in range of int.
constexpr float kMaxPixelSize = 1024.0f;
// A glyph box larger than this many times the pixel size on a side is not text: it draws nothing.
constexpr int kMaxGlyphEms = 4;
// The kerning table's pair key is the first glyph shifted 16 bits into an int.
constexpr int kFirstUnkernedGlyph = 0x8000;

struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The rasterizer sizes a glyph's bitmap from the box the font states. Parts of the outline beside
// or below the box are clipped, but an edge wholly above its first row breaks the rasterizer's
// edge list, so a font whose outlines rise above their boxes is refused.
bool outlineBelowBoxTop(const stbtt_fontinfo& info, int glyph) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!stbtt_GetGlyphBox(&info, glyph, &x0, &y0, &x1, &y1)) {
        return true;  // an empty glyph
    }
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetGlyphShape(&info, glyph, &vertices);
    bool below = true;
    for (int i = 0; i < count && below; ++i) {
        below = vertices[i].y <= y1 && (vertices[i].type != STBTT_vcurve || vertices[i].cy <= y1);
    }
    stbtt_FreeShape(&info, vertices);
    return below;
}

}  // namespace

struct Font::Impl {
    std::vector<uint8_t> ttf;  // stb_truetype reads straight from these bytes
    stbtt_fontinfo info{};
    float scale = 0.0f;
    int ascent = 0, descent = 0, lineGap = 0;  // font units, descent negative

    // A glyph the font has, or 0 (the missing-glyph box).
    int glyphIndex(uint32_t codepoint) const {
        if (codepoint > kLastCodepoint) {
            return 0;
        }
        const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
        return glyph >= 0 && glyph < info.numGlyphs ? glyph : 0;
    }

    // The glyph's bitmap box; empty when the font gives a reversed or oversized one.
    Box box(int glyph, float pixelSize) const {
        Box b;
        stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &b.x0, &b.y0, &b.x1, &b.y1);
        const int64_t largest = static_cast<int64_t>(std::ceil(pixelSize)) * kMaxGlyphEms;
        if (b.x1 < b.x0 || b.y1 < b.y0 || int64_t{b.x1} - b.x0 > largest ||
            int64_t{b.y1} - b.y0 > largest) {
            return {};
        }
        return b;
    }
};

std::shared_ptr<Font> Font::create(std::vector<uint8_t> ttf, float pixelSize, std::string* why) {
    if (!(pixelSize > 0.0f) || !(pixelSize <= kMaxPixelSize)) {
        *why = "the pixel size must be positive and at most " +
               std::to_string(static_cast<int>(kMaxPixelSize));
        return nullptr;
    }
    if (!checkTrueType(ttf, why)) {
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->ttf = std::move(ttf);
    if (!stbtt_InitFont(&impl->info, impl->ttf.data(), 0)) {
        *why = "the font tables are unusable";
        return nullptr;
    }
    for (int glyph = 0; glyph < impl->info.numGlyphs; ++glyph) {
        if (!outlineBelowBoxTop(impl->info, glyph)) {
            *why = "the outline of glyph " + std::to_string(glyph) + " rises above its box";
            return nullptr;
        }
    }
    impl->scale = stbtt_ScaleForPixelHeight(&impl->info, pixelSize);
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    std::shared_ptr<Font> font(new Font());
    font->impl_ = std::move(impl);
    font->pixelSize_ = pixelSize;
    return font;
}

std::shared_ptr<Font> Font::fromData(std::vector<uint8_t> ttf, float pixelSize, std::string* why) {
    std::string unused;
    return create(std::move(ttf), pixelSize, why != nullptr ? why : &unused);
}

std::shared_ptr<Font> Font::load(const AssetFiles& assets, const std::string& name,
                                 float pixelSize) {
    std::optional<std::vector<uint8_t>> bytes = assets.read(name);
    if (!bytes) {
        logPrintf(LogPriority::Error, "engine", "font: cannot read \"%s\"", name.c_str());
        return nullptr;
    }
    std::string why;
    std::shared_ptr<Font> font = create(std::move(*bytes), pixelSize, &why);
    if (!font) {
        logPrintf(LogPriority::Error, "engine", "font: \"%s\": %s", name.c_str(), why.c_str());
    }
    return font;
}

Font::~Font() = default;

float Font::ascent() const {
    return impl_->ascent * impl_->scale;
}

float Font::descent() const {
    return -impl_->descent * impl_->scale;
}

float Font::lineHeight() const {
    return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->scale;
}

GlyphMetrics Font::metrics(uint32_t codepoint) const {
    const int glyph = impl_->glyphIndex(codepoint);
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
    const Box b = impl_->box(glyph, pixelSize_);
    GlyphMetrics m;
    m.advance = advance * impl_->scale;
    m.left = b.x0;
    m.top = b.y0;
    m.width = b.x1 - b.x0;
    m.height = b.y1 - b.y0;
    return m;
}

float Font::kerning(uint32_t left, uint32_t right) const {
    const int l = impl_->glyphIndex(left);
    const int r = impl_->glyphIndex(right);
    if (l >= kFirstUnkernedGlyph || r >= kFirstUnkernedGlyph) {
        return 0.0f;
    }
    return stbtt_GetGlyphKernAdvance(&impl_->info, l, r) * impl_->scale;
}

GlyphBitmap Font::rasterize(uint32_t codepoint) const {
    const int glyph = impl_->glyphIndex(codepoint);
    const Box b = impl_->box(glyph, pixelSize_);
    GlyphBitmap bitmap;
    if (b.x1 <= b.x0 || b.y1 <= b.y0) {
        return bitmap;
    }
    bitmap.width = b.x1 - b.x0;
    bitmap.height = b.y1 - b.y0;
    bitmap.coverage.assign(static_cast<size_t>(bitmap.width) * bitmap.height, 0);
    stbtt_MakeGlyphBitmap(&impl_->info, bitmap.coverage.data(), bitmap.width, bitmap.height,
                          bitmap.width, impl_->scale, impl_->scale, glyph);
    return bitmap;
}

}  // namespace engine
