// The renderer's atlas pages: every picture and glyph the renderer meets is copied once onto a
// page (a GL texture) so that quads from different pictures and labels can share a draw call.
// Each page starts with a small white block that colour fills sample, so fills never change page.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/font.h"
#include "engine/core/texture.h"
#include "engine/core/texture_cache.h"
#include "engine/render/atlas_packer.h"
#include "engine/render/gl_api.h"

namespace engine {

// Where an image landed: its page and its top-left texel there.
struct AtlasEntry {
    int page = 0;
    int x = 0, y = 0;
};

class Atlas {
  public:
    // pageSize: width and height of a normal page; maxTextureSize: the GL limit, for pictures of
    // half a page's side or more, which get a page of their own just their size.
    Atlas(const GlApi& gl, int pageSize, int maxTextureSize);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // The texture's entry, copied onto a page the first time; null when it cannot be placed.
    const AtlasEntry* texture(const std::shared_ptr<Texture>& texture);
    // The glyph's entry, rasterized the first time; null for a glyph without ink.
    const AtlasEntry* glyph(const std::shared_ptr<const Font>& font, uint32_t codepoint);

    // Packs pictures of the cache that are not on a page yet, a bounded amount per call and none
    // when a picture was packed since the last call: either one large picture (one that takes a
    // page of its own) or small ones up to kAheadTexels. Pictures decoded ahead thus reach their
    // pages over the frames before they are first drawn, and no frame in play packs one. Then
    // rasterizes up to kAheadGlyphs printable ASCII glyphs of the fonts drawn so far, so that a
    // text first shown later (a dialog's words) finds its glyphs on a page. Call once a frame,
    // before drawing.
    void packAhead(const TextureCache& cache);

    // Once pictures spill onto more than one page while pictures that are gone hold most of the
    // packed texels, starts over with one empty page (live ones are packed again as they are
    // drawn). Call between frames; returns whether it started over.
    bool reclaim();

    // Pictures packed so far, ahead or at their first draw.
    int packedPictures() const { return packedPictures_; }
    // Glyphs rasterized so far, ahead or at their first draw.
    int rasterizedGlyphs() const { return rasterizedGlyphs_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Changes whenever a page's texels change or pages are dropped: a picture drawn from the
    // pages before may look different now.
    uint64_t contentVersion() const { return contentVersion_; }
    GLuint pageTexture(int page) const { return pages_[page].texture; }
    int pageWidth(int page) const { return pages_[page].width; }
    int pageHeight(int page) const { return pages_[page].height; }
    // Centre of a page's white block, in texels.
    static constexpr float kWhiteTexel = 2.0f;

  private:
    struct Page {
        GLuint texture = 0;
        int width = 0, height = 0;
        AtlasPacker packer;
    };
    // Places a width x height block and uploads rgba (with the gap extruded from its edges when
    // extrude is set); page -1 when no page can take it.
    AtlasEntry add(int width, int height, const uint8_t* rgba, bool extrude);
    int newPage(int width, int height);
    // Whether a picture is large enough for a page of its own: half a page's side or more.
    bool takesOwnPage(int width, int height) const;
    // Gives the bound page texture its storage: transparent on a normal page.
    void clearPage(int width, int height);
    void deletePages();
    void upload(int page, int x, int y, int width, int height, const uint8_t* rgba);

    const GlApi& gl_;
    int pageSize_;
    int maxTextureSize_;
    std::vector<Page> pages_;
    struct PictureEntry {
        AtlasEntry entry;
        std::weak_ptr<const Texture> owner;
        long long texels = 0;
    };
    // Entries with page -1 record a picture or glyph that has nothing to place.
    std::map<uint64_t, PictureEntry> textures_;
    std::map<std::pair<const Font*, uint32_t>, AtlasEntry> glyphs_;
    // Cached pictures not packed yet, as of the cache's generation seenGeneration_.
    std::vector<std::shared_ptr<Texture>> ahead_;
    static constexpr uint64_t kNoGeneration = ~uint64_t{0};
    uint64_t seenGeneration_ = kNoGeneration;
    bool packedSinceAhead_ = false;
    int packedPictures_ = 0;
    int rasterizedGlyphs_ = 0;
    uint64_t contentVersion_ = 0;
    // About 1 MB of small pictures a frame: their copies and uploads stay well inside a frame.
    static constexpr long long kAheadTexels = 512 * 512;
    // Keeps every font with cached glyphs alive, so that no later font reuses its address.
    std::map<const Font*, std::shared_ptr<const Font>> fonts_;
    // Per font drawn so far, in order of its first glyph: the next codepoint to rasterize ahead.
    std::vector<std::pair<std::shared_ptr<const Font>, uint32_t>> glyphsAhead_;
    static constexpr uint32_t kFirstAheadGlyph = 0x20;  // space
    static constexpr uint32_t kLastAheadGlyph = 0x7e;   // tilde
    // A glyph costs a few microseconds: a frame spares this many.
    static constexpr int kAheadGlyphs = 8;
    void rasterizeGlyphsAhead();
};

}  // namespace engine
