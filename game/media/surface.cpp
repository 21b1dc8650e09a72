// The surface compositor: surfaces over engine textures, and the blit that turns each draw of a
// repaint into a shown, placed, scaled and ordered engine sprite on the main layer. Sprites are
// made once and reused through the sprite key table; batch-mode surfaces keep theirs in one sprite
// batch; quad blits go into one quad batch per surface. Depends on the engine's sprites and
// textures and on the published surface layer node (the host's MainLayer).
#include "game/media/surface.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/core/texture_cache.h"
#include "game/core/trace.h"
#include "game/media/placement.h"
#include "game/media/sprite_keys.h"
#include "game/media/surface_layer.h"
#include "game/media/text.h"

SDL_PixelFormat pixFormat;
int currentZorder = 0;
int designWith = 0;
int designHeight = 0;

namespace {

// Counts repaints, so that a surface tells its first depth of a repaint from a renewed one.
uint32_t repaintSerial = 1;
// A batch surface renewed more often than this in one repaint stays in its last run.
constexpr uint16_t kMaxRuns = 64;

SDL_Surface* screenSurface = nullptr;

std::vector<std::string>& fingerFeedbackPictures() {
    static auto* files = new std::vector<std::string>;
    return *files;
}

// A node made for the surface, told whether it may glide between steps.
template <class T>
T* forSurface(const SDL_Surface& src, T* node) {
    node->setBlendsBetweenSteps(!src.followsFinger);
    return node;
}

// The surfaces that have a quad batch on the layer.
std::vector<SDL_Surface*>& quadSurfaces() {
    static auto* surfaces = new std::vector<SDL_Surface*>;
    return *surfaces;
}

// Owns every surface made here: surfaces live until the process ends.
std::vector<SDL_Surface*>& surfaceRegistry() {
    static auto* surfaces = new std::vector<SDL_Surface*>;
    return *surfaces;
}

SDL_Surface* newSurface(int width, int height) {
    auto* surface = new SDL_Surface;
    surface->format = &pixFormat;
    surface->w = width;
    surface->h = height;
    surface->clip_rect =
        SDL_Rect{0, 0, static_cast<uint16_t>(width), static_cast<uint16_t>(height)};
    surfaceRegistry().push_back(surface);
    return surface;
}

engine::Rect textureRectOf(const SDL_Rect& r) {
    return engine::Rect{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                        static_cast<float>(r.h)};
}

// Before a batch surface takes its depth: the first depth of a repaint is run 0's; a renewed one
// stays in the current run when nothing has taken a depth since (its sprites are on top already)
// and otherwise moves on to the next run.
void chooseRun(SDL_Surface* src) {
    if (src->runRepaint != repaintSerial) {
        src->run = 0;
    } else if (src->runDepth != currentZorder - 1 && src->run + 1 < kMaxRuns) {
        ++src->run;
    }
}

// The batch node of the surface's current run, made and attached at the first need.
engine::SpriteBatch* runNode(SDL_Surface* src, engine::Node& layer) {
    while (src->runs.size() <= src->run) {
        src->runs.push_back(forSurface(
            *src, layer.add(std::make_unique<engine::SpriteBatch>(src->texture, src->batchCapacity),
                            src->layerDepth)));
    }
    src->batchNode = src->runs.front();
    src->hasSprite = 1;
    return src->runs[src->run];
}

// The sprite that shows source region s for this blit: the surface's one sprite re-pointed, a
// hidden sprite of the same region in the current run's batch, or a new sprite.
engine::Sprite* chooseSprite(SDL_Surface* src, const SDL_Rect& s, engine::Node& layer) {
    SpriteKeyTable& keys = spriteKeyTable();
    if (src->singleSprite) {
        if (src->hasSprite) {
            src->sprite->setTextureRect(textureRectOf(s));
            keys.showAgain(src->spriteEntry);
            return src->sprite;
        }
        auto* sprite = forSurface(
            *src, layer.add(std::make_unique<engine::Sprite>(src->texture, textureRectOf(s)),
                            src->layerDepth));
        src->spriteEntry = keys.append(src, s, sprite);
        src->hasSprite = 1;
        return sprite;
    }
    if (engine::Sprite* reused = keys.takeHidden(src, s, src->run)) {
        return reused;
    }
    if (engine::Sprite* lent = keys.takeStale(src, s, src->run)) {
        lent->setTextureRect(textureRectOf(s));
        return lent;
    }
    engine::SpriteBatch* node = runNode(src, layer);
    auto* sprite = forSurface(
        *src, node->add(std::make_unique<engine::Sprite>(node->texture(), textureRectOf(s))));
    keys.append(src, s, sprite, src->run);
    return sprite;
}

// The blit shared by the plain and the rotated call; angle is null for a plain blit, which keeps
// whatever rotation the sprite had.
int blit(SDL_Surface* src, const SDL_Rect* srcRect, const SDL_Rect* dstRect, const float* angle) {
    if (!src || !src->texture) {
        return -1;
    }
    engine::Node* layer = surfaceLayer();
    if (!layer) {
        static bool told = false;
        if (!told) {
            told = true;
            engine::logWrite(engine::LogPriority::Error, "tag",
                             "SDL_BlitSurface: no main layer to draw on");
        }
        return -1;
    }
    const SDL_Rect s = srcRect ? *srcRect : src->clip_rect;
    SDL_Rect d = s;
    if (dstRect) {
        d.x = dstRect->x;
        d.y = dstRect->y;
        d.w = dstRect->w ? dstRect->w : s.w;
        d.h = dstRect->h ? dstRect->h : s.h;
    }

    const bool takesDepth = !src->zAssigned;
    if (takesDepth && !src->singleSprite) {
        chooseRun(src);
    }
    engine::Sprite* sprite = chooseSprite(src, s, *layer);
    src->sprite = sprite;
    const Placement& placed = currentPlacement();
    if (placed.isIdentity()) {
        sprite->setScale(static_cast<float>(d.w) / static_cast<float>(s.w),
                         static_cast<float>(d.h) / static_cast<float>(s.h));
        sprite->setPosition(engine::Vec2{d.x + 0.5f * d.w, designHeight - 0.5f * d.h - d.y});
    } else {
        sprite->setScale(placed.scale * d.w / static_cast<float>(s.w),
                         placed.scale * d.h / static_cast<float>(s.h));
        sprite->setPosition(engine::Vec2{placed.placeX(d.x + 0.5f * d.w),
                                         designHeight - placed.placeY(d.y + 0.5f * d.h)});
    }
    if (angle) {
        sprite->setRotation(*angle);
    }
    if (takesDepth) {
        src->zAssigned = 1;
        engine::Node* ordered = src->singleSprite ? static_cast<engine::Node*>(sprite)
                                                  : static_cast<engine::Node*>(src->runs[src->run]);
        src->runRepaint = repaintSerial;
        src->runDepth = currentZorder;
        ordered->setLocalDepth(currentZorder++);
    }
    if (src->flags != kNoOpacityOverride) {
        sprite->setOpacity(static_cast<uint8_t>(src->flags & 255));
    }
    if (!sprite->isVisible()) {
        sprite->setVisible(true);
    }
    return 0;
}

}  // namespace

SDL_Surface* IMG_Load(const char* file, bool batched, int batchCapacity, int layerDepth) {
    if (!file || !engine::Engine::exists()) {
        engine::logPrintf(engine::LogPriority::Error, "tag", "Unable to load image file: %s",
                          file ? file : "(no name)");
        return nullptr;
    }
    std::shared_ptr<engine::Texture> texture =
        engine::Texture::load(engine::Engine::instance().assets(), file);
    if (!texture) {
        traceEvent("asset-missing", {traceText("file", file)});
        return nullptr;  // the engine has logged the file and the reason
    }
    SDL_Surface* surface = newSurface(texture->width(), texture->height());
    surface->texture = std::move(texture);
    surface->singleSprite = batched ? 0 : 1;
    surface->batchCapacity = batchCapacity;
    surface->layerDepth = layerDepth;
    const std::vector<std::string>& feedback = fingerFeedbackPictures();
    surface->followsFinger = std::find(feedback.begin(), feedback.end(), file) != feedback.end();
    return surface;
}

void setFingerFeedbackPictures(std::vector<std::string> files) {
    fingerFeedbackPictures() = std::move(files);
}

void IMG_LoadAhead(const std::vector<std::string>& files) {
    if (engine::Engine::exists()) {
        engine::TextureCache::shared().decodeAhead(engine::Engine::instance().assets(), files);
    }
}

int SDL_BlitSurface(SDL_Surface* src, const SDL_Rect* srcRect, SDL_Surface*,
                    const SDL_Rect* dstRect) {
    return blit(src, srcRect, dstRect, nullptr);
}

int SDL_BlitSurfaceWithRotation(SDL_Surface* src, const SDL_Rect* srcRect, SDL_Surface*,
                                const SDL_Rect* dstRect, float angle) {
    return blit(src, srcRect, dstRect, &angle);
}

namespace {

void setLastQuadOpacity(SDL_Surface& src, uint8_t opacity) {
    if (src.lastQuad < 0) {
        return;
    }
    const auto index = static_cast<size_t>(src.lastQuad);
    src.quadOpacity[index] = opacity;
    if (src.quads != nullptr && index < src.quads->quads().size()) {
        src.quads->quads()[index].opacity = opacity;
    }
}

void blitQuad(SDL_Surface& src, const SDL_Rect& d, engine::Node& layer) {
    if (src.quads == nullptr) {
        src.quads = forSurface(
            src, layer.add(std::make_unique<engine::QuadBatch>(src.texture), src.layerDepth));
        quadSurfaces().push_back(&src);
    }
    engine::QuadBatch& batch = *src.quads;
    // The first quad of a repaint places the batch in the paint order, as a batch surface's
    // first blit does.
    if (src.quadRepaint != repaintSerial) {
        src.quadRepaint = repaintSerial;
        batch.setLocalDepth(currentZorder++);
        batch.setVisible(true);
    }
    const size_t index = batch.quads().size();
    if (index >= src.quadOpacity.size()) {
        src.quadOpacity.push_back(255);
    }
    if (src.flags != kNoOpacityOverride) {
        src.quadOpacity[index] = static_cast<uint8_t>(src.flags & 255);
    }
    const auto sourceWidth = static_cast<uint16_t>(src.w);
    const auto sourceHeight = static_cast<uint16_t>(src.h);
    const float w = d.w ? d.w : sourceWidth;
    const float h = d.h ? d.h : sourceHeight;
    // Filled in place: a quad built aside and copied in is read back wider than its opacity
    // byte was stored, which stalls.
    engine::QuadBatch::Quad& quad = batch.quads().emplace_back();
    quad.source =
        engine::Rect{0.0f, 0.0f, static_cast<float>(sourceWidth), static_cast<float>(sourceHeight)};
    const Placement& placed = currentPlacement();
    if (placed.isIdentity()) {
        quad.place = engine::Rect{static_cast<float>(d.x), designHeight - h - d.y, w, h};
    } else {
        const float s = placed.scale;
        quad.place =
            engine::Rect{placed.placeX(d.x), designHeight - placed.placeY(d.y + h), s * w, s * h};
    }
    quad.opacity = src.quadOpacity[index];
    src.lastQuad = static_cast<int32_t>(index);
}

}  // namespace

void SDL_BlitQuads(const std::vector<QuadBlit>& blits) {
    engine::Node* layer = surfaceLayer();
    for (const QuadBlit& blit : blits) {
        if (blit.src == nullptr) {
            continue;
        }
        if (blit.lastOpacity >= 0) {
            setLastQuadOpacity(*blit.src, static_cast<uint8_t>(blit.lastOpacity));
        }
        if (blit.shown && blit.src->texture && layer != nullptr) {
            blitQuad(*blit.src, blit.place, *layer);
        }
    }
}

int SDL_UpperBlit(SDL_Surface* src, const SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect) {
    const int result = SDL_BlitSurface(src, srcRect, dst, dstRect);
    if (src && dstRect) {
        dstRect->w = srcRect ? srcRect->w : static_cast<uint16_t>(src->w);
        dstRect->h = srcRect ? srcRect->h : static_cast<uint16_t>(src->h);
    }
    return result;
}

void hideAllSprites() {
    // A repaint is a step of what the screen shows: the renderer glides from the one before.
    if (engine::Engine::exists()) {
        engine::Engine::instance().stepClock().markStep();
    }
    currentZorder = 0;
    ++repaintSerial;
    spriteKeyTable().hideAll();
    for (SDL_Surface* surface : quadSurfaces()) {
        surface->quads->clear();
        surface->quads->setVisible(false);
    }
    hideAllTextLabels();
}

void forgetLayerNodes() {
    SpriteKeyTable& keys = spriteKeyTable();
    // Every surface that made a node has a key entry: its first blit recorded one.
    for (const SpriteKey& entry : keys.entries()) {
        entry.surface->sprite = nullptr;
        entry.surface->batchNode = nullptr;
        entry.surface->runs.clear();
        entry.surface->run = 0;
        entry.surface->hasSprite = 0;
        entry.surface->zAssigned = 0;
    }
    keys.clear();
    for (SDL_Surface* surface : quadSurfaces()) {
        surface->quads = nullptr;
        surface->quadOpacity.clear();
        surface->lastQuad = -1;
        surface->quadRepaint = 0;
    }
    quadSurfaces().clear();
    forgetTextLabels();
}

int SDL_SetClipRect(SDL_Surface* surface, const SDL_Rect* rect) {
    if (!surface || !rect) {
        return 0;
    }
    surface->clip_rect = *rect;
    return 1;
}

void SDL_GetClipRect(SDL_Surface* surface, SDL_Rect* rect) {
    if (surface && rect) {
        *rect = surface->clip_rect;
    }
}

SDL_Surface* SDL_DisplayFormat(SDL_Surface* surface) {
    if (surface) {
        ++surface->refcount;
    }
    return surface;
}

void SDL_FreeSurface(SDL_Surface* surface) {
    if (surface && surface->refcount > 1) {
        --surface->refcount;
    }
}

SDL_Surface* SDL_CreateRGBSurface(uint32_t, int width, int height, int, uint32_t, uint32_t,
                                  uint32_t, uint32_t) {
    return newSurface(width, height);
}

SDL_Surface* SDL_SetVideoMode(int width, int height, int depth, uint32_t flags) {
    screenSurface = SDL_CreateRGBSurface(flags, width, height, depth, 0, 0, 0, 0);
    return screenSurface;
}

SDL_Surface* SDL_GetVideoSurface() {
    return screenSurface;
}

void setDesignSize(int width, int height) {
    designWith = width;
    designHeight = height;
}

int getDesignWidth() {
    return designWith;
}
int getDesignHeight() {
    return designHeight;
}
int screenOffsetX() {
    return 40;
}
int screenOffsetY() {
    return 40;
}
int getScreenType() {
    return 2;
}
bool isSmallScreen() {
    return false;
}
