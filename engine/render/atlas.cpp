// Atlas pages on GL textures. Pictures are copied with their edge texels repeated into the gap
// around them, so linear filtering at a picture's border reads the picture, never a neighbour.
#include "engine/render/atlas.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kGap = 1;
constexpr int kWhiteSize = 2;  // the white block's side; its centre is kWhiteTexel

// The block to upload: the picture with kGap texels around it, copied from its nearest edge when
// extrude is set, transparent otherwise. Rows are copied whole: a background is 3 MB.
std::vector<uint8_t> padded(int width, int height, const uint8_t* rgba, bool extrude) {
    const size_t pw = static_cast<size_t>(width) + 2 * kGap,
                 ph = static_cast<size_t>(height) + 2 * kGap;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> out(pw * ph * 4, 0);
    for (size_t y = 0; y < ph; ++y) {
        const bool gapRow = y < kGap || y >= kGap + static_cast<size_t>(height);
        if (gapRow && !extrude) {
            continue;
        }
        const size_t sy = std::clamp<size_t>(y < kGap ? 0 : y - kGap, 0, height - 1);
        const uint8_t* source = rgba + sy * row;
        uint8_t* target = out.data() + y * pw * 4;
        std::copy_n(source, row, target + kGap * 4);
        if (extrude) {
            for (int g = 0; g < kGap; ++g) {
                std::copy_n(source, 4, target + g * 4);
                std::copy_n(source + row - 4, 4, target + (kGap + width + g) * 4);
            }
        }
    }
    return out;
}

}  // namespace

Atlas::Atlas(const GlApi& gl, int pageSize, int maxTextureSize)
    : gl_(gl), pageSize_(std::min(pageSize, maxTextureSize)), maxTextureSize_(maxTextureSize) {
    newPage(pageSize_, pageSize_);
}

Atlas::~Atlas() {
    deletePages();
}

void Atlas::deletePages() {
    ++contentVersion_;
    for (const Page& page : pages_) {
        gl_.DeleteTextures(1, &page.texture);
    }
    pages_.clear();
}

bool Atlas::reclaim() {
    if (pages_.size() < 2) {
        return false;
    }
    long long gone = 0, all = 0;
    for (const auto& [id, picture] : textures_) {
        all += picture.texels;
        gone += picture.owner.expired() ? picture.texels : 0;
    }
    if (gone * 2 <= all) {
        return false;
    }
    deletePages();
    textures_.clear();
    glyphs_.clear();
    for (auto& font : glyphsAhead_) {
        font.second = kFirstAheadGlyph;
    }
    seenGeneration_ = kNoGeneration;
    newPage(pageSize_, pageSize_);
    return true;
}

int Atlas::newPage(int width, int height) {
    Page page{0, width, height, AtlasPacker(width, height, kGap)};
    gl_.GenTextures(1, &page.texture);
    gl_.BindTexture(GL_TEXTURE_2D, page.texture);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    clearPage(width, height);
    AtlasSlot white;
    page.packer.place(kWhiteSize, kWhiteSize, &white);
    pages_.push_back(std::move(page));
    const int index = static_cast<int>(pages_.size()) - 1;
    const std::vector<uint8_t> whiteTexels(kWhiteSize * kWhiteSize * 4, 255);
    const std::vector<uint8_t> block = padded(kWhiteSize, kWhiteSize, whiteTexels.data(), true);
    upload(index, white.x - kGap, white.y - kGap, kWhiteSize + 2 * kGap, kWhiteSize + 2 * kGap,
           block.data());
    return index;
}

void Atlas::clearPage(int width, int height) {
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (width < pageSize_ || height < pageSize_) {
        // A picture's own page: every texel a quad can sample is uploaded with the white block or
        // the picture and the gaps around them, so the storage is left as the driver gives it.
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       nullptr);
        return;
    }
    // A normal page is zeroed so that the gaps between pictures read as transparent, whatever the
    // driver leaves in new memory.
    const std::vector<uint8_t> zeros(static_cast<size_t>(width) * height * 4, 0);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   zeros.data());
}

void Atlas::upload(int page, int x, int y, int width, int height, const uint8_t* rgba) {
    ++contentVersion_;
    gl_.BindTexture(GL_TEXTURE_2D, pages_[page].texture);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

AtlasEntry Atlas::add(int width, int height, const uint8_t* rgba, bool extrude) {
    AtlasEntry entry{-1, 0, 0};
    AtlasSlot slot;
    // The large pictures are few, and a new normal page takes more than a frame's budget to clear
    // on a software rasterizer.
    const bool large = takesOwnPage(width, height);
    for (size_t i = 0; !large && i < pages_.size() && entry.page < 0; ++i) {
        if (pages_[i].packer.place(width, height, &slot)) {
            entry.page = static_cast<int>(i);
        }
    }
    if (entry.page < 0) {
        // The own page holds the white block on the left of the picture.
        const int ownWidth = width + 2 * kGap + kWhiteSize + 2 * kGap;
        const int ownHeight = std::max(height, kWhiteSize) + 2 * kGap;
        if (large && (ownWidth > maxTextureSize_ || ownHeight > maxTextureSize_)) {
            return entry;
        }
        const int page = large ? newPage(ownWidth, ownHeight) : newPage(pageSize_, pageSize_);
        if (!pages_[page].packer.place(width, height, &slot)) {
            return entry;
        }
        entry.page = page;
    }
    entry.x = slot.x;
    entry.y = slot.y;
    const std::vector<uint8_t> block = padded(width, height, rgba, extrude);
    upload(entry.page, slot.x - kGap, slot.y - kGap, width + 2 * kGap, height + 2 * kGap,
           block.data());
    return entry;
}

const AtlasEntry* Atlas::texture(const std::shared_ptr<Texture>& texture) {
    auto found = textures_.find(texture->id());
    if (found == textures_.end()) {
        const Image& image = texture->image();
        PictureEntry picture{{-1, 0, 0}, texture, 0};
        if (image.width > 0 && image.height > 0 &&
            image.rgba.size() >= static_cast<size_t>(image.width) * image.height * 4) {
            picture.entry = add(image.width, image.height, image.rgba.data(), true);
            picture.texels = static_cast<long long>(image.width) * image.height;
        }
        if (picture.entry.page < 0) {
            logPrintf(LogPriority::Error, "renderer",
                      "a %d x %d picture does not fit the atlas; it is not drawn", image.width,
                      image.height);
            picture.texels = 0;
        }
        found = textures_.emplace(texture->id(), picture).first;
        packedSinceAhead_ = true;
        ++packedPictures_;
    }
    return found->second.entry.page < 0 ? nullptr : &found->second.entry;
}

bool Atlas::takesOwnPage(int width, int height) const {
    return width * 2 >= pageSize_ || height * 2 >= pageSize_;
}

void Atlas::packAhead(const TextureCache& cache) {
    if (packedSinceAhead_) {
        packedSinceAhead_ = false;
        return;
    }
    if (cache.generation() != seenGeneration_) {
        seenGeneration_ = cache.generation();
        ahead_ = cache.textures();
    }
    long long budget = kAheadTexels;
    while (!ahead_.empty() && budget > 0) {
        const std::shared_ptr<Texture> next = ahead_.back();
        if (textures_.count(next->id()) != 0) {
            ahead_.pop_back();
            continue;
        }
        const bool large = takesOwnPage(next->width(), next->height());
        if (large && budget < kAheadTexels) {
            break;  // a large picture has a call of its own
        }
        ahead_.pop_back();
        texture(next);
        budget -= large ? budget : static_cast<long long>(next->width()) * next->height();
    }
    packedSinceAhead_ = false;
    rasterizeGlyphsAhead();
}

void Atlas::rasterizeGlyphsAhead() {
    int budget = kAheadGlyphs;
    for (size_t i = 0; i < glyphsAhead_.size() && budget > 0; ++i) {
        const std::shared_ptr<const Font> font = glyphsAhead_[i].first;
        uint32_t& next = glyphsAhead_[i].second;
        for (; next <= kLastAheadGlyph && budget > 0; ++next) {
            if (glyphs_.count(std::make_pair(font.get(), next)) == 0) {
                glyph(font, next);
                --budget;
            }
        }
    }
}

const AtlasEntry* Atlas::glyph(const std::shared_ptr<const Font>& font, uint32_t codepoint) {
    const auto key = std::make_pair(font.get(), codepoint);
    auto found = glyphs_.find(key);
    if (found == glyphs_.end()) {
        if (fonts_.emplace(font.get(), font).second) {
            glyphsAhead_.emplace_back(font, kFirstAheadGlyph);
        }
        const GlyphBitmap bitmap = font->rasterize(codepoint);
        ++rasterizedGlyphs_;
        AtlasEntry entry{-1, 0, 0};
        if (bitmap.width > 0 && bitmap.height > 0) {
            std::vector<uint8_t> rgba(bitmap.coverage.size() * 4, 255);
            for (size_t i = 0; i < bitmap.coverage.size(); ++i) {
                rgba[i * 4 + 3] = bitmap.coverage[i];
            }
            entry = add(bitmap.width, bitmap.height, rgba.data(), false);
        }
        found = glyphs_.emplace(key, entry).first;
    }
    return found->second.page < 0 ? nullptr : &found->second;
}

}  // namespace engine
