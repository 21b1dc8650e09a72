// The surface compositor: image surfaces over engine textures, and blits that show, place, size and
// order reusable engine sprites on the main layer. A repaint starts with hideAllSprites(); each
// blit shows one sprite again; what is not blitted stays hidden. Design coordinates: 1024 x 768,
// origin top left, y down; the layer flips y for the engine.
#pragma once

#include <cstdint>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
class Sprite;
class SpriteBatch;
class QuadBatch;
}  // namespace engine

struct SDL_Rect {
    int16_t x = 0;
    int16_t y = 0;
    uint16_t w = 0;
    uint16_t h = 0;
    bool operator==(const SDL_Rect& o) const {
        return x == o.x && y == o.y && w == o.w && h == o.h;
    }
};

struct SDL_PixelFormat {
    uint8_t BitsPerPixel = 32;
};
// The one pixel-format record every surface points at.
extern SDL_PixelFormat pixFormat;

// Opacity override: kNoOpacityOverride means none; any other value's low byte becomes the sprite's
// opacity at every blit.
constexpr uint32_t kNoOpacityOverride = 256;

struct SDL_Surface {
    uint32_t flags = kNoOpacityOverride;
    SDL_PixelFormat* format = nullptr;
    int32_t w = 0;
    int32_t h = 0;
    SDL_Rect clip_rect;
    int32_t refcount = 1;
    std::shared_ptr<engine::Texture> texture;  // holds the decoded image
    engine::Sprite* sprite = nullptr;          // chosen by the most recent blit
    int32_t hasSprite = 0;
    uint32_t spriteEntry = 0;  // single-sprite mode: the sprite's entry in the sprite key table
    uint8_t singleSprite = 1;
    engine::SpriteBatch* batchNode = nullptr;
    int32_t batchCapacity = 1;
    int32_t layerDepth = 0;
    uint8_t zAssigned = 0;
    // Batch mode: one batch node per depth run, runs[0] being batchNode. A batch surface whose
    // depth is renewed within a repaint (zAssigned cleared after it was drawn) goes on in the next
    // run's node at the fresh depth, so the sprites it showed earlier in the repaint keep theirs.
    std::vector<engine::SpriteBatch*> runs;
    uint16_t run = 0;         // the run of the latest blit
    uint32_t runRepaint = 0;  // the repaint in which that run took its depth
    int32_t runDepth = 0;     // the depth it took
    // Quad blits: one quad batch, refilled every repaint, with the opacity each quad index keeps
    // from repaint to repaint (as a reused sprite keeps its own), and the index of the latest.
    engine::QuadBatch* quads = nullptr;
    std::vector<uint8_t> quadOpacity;
    int32_t lastQuad = -1;
    uint32_t quadRepaint = 0;  // the repaint in which the batch took its depth
    // Shows the finger's own feedback: its nodes are drawn where the latest repaint put them,
    // never glided from the step before (see setFingerFeedbackPictures).
    bool followsFinger = false;
};

// The pictures (by the file name IMG_Load is given) that show the finger's own feedback, such as
// the link reaching from the chain to the touch: what they show must keep up with the latest
// touch, so the renderer never draws them a step behind as it draws what moves. Set before the
// pictures load.
void setFingerFeedbackPictures(std::vector<std::string> files);
// Loads an image (found through the asset search paths) into a new surface; null on failure.
SDL_Surface* IMG_Load(const char* file, bool batched, int batchCapacity, int layerDepth);
// Decodes these images (found as IMG_Load finds them) beside the game, so that their first
// IMG_Load does not decode them inside a frame.
void IMG_LoadAhead(const std::vector<std::string>& files);
// Shows a region of src; dst is ignored. Returns 0, or -1 for a null source.
int SDL_BlitSurface(SDL_Surface* src, const SDL_Rect* srcRect, SDL_Surface* dst,
                    const SDL_Rect* dstRect);
int SDL_BlitSurfaceWithRotation(SDL_Surface* src, const SDL_Rect* srcRect, SDL_Surface* dst,
                                const SDL_Rect* dstRect, float angle);
// One whole picture for SDL_BlitQuads.
struct QuadBlit {
    SDL_Surface* src = nullptr;
    SDL_Rect place;            // design pixels; a width or height of 0 takes the picture's own
    int16_t lastOpacity = -1;  // 0 to 255: the opacity for the surface's latest quad; -1 none
    bool shown = true;         // false: only lastOpacity is applied
};
// Each in order: lastOpacity, when given, lands on the quad the surface's latest quad blit showed,
// as a blit's opacity lands on the sprite its previous blit chose (nothing before the first quad
// blit); then a shown picture becomes one more quad of the surface's quad batch. For pictures
// drawn in thousands it looks as batch-mode blits of them would (order, depth, opacity) without a
// sprite for each. A null source is passed over; without a texture or a main layer nothing shows.
void SDL_BlitQuads(const std::vector<QuadBlit>& blits);
// Blits, then writes the drawn source size into dstRect's w and h.
int SDL_UpperBlit(SDL_Surface* src, const SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect);
// Begins a repaint: hides every sprite the previous repaint showed (no other is visible) and every
// text label, empties every quad batch, resets the paint-order counter and puts every batch
// surface back in its first depth run.
void hideAllSprites();
// Forgets every node made on the main layer (sprites, batch nodes, text labels) because the layer
// is being destroyed: empties the key table and the label pool and detaches every surface from its
// sprite and batch node. The surfaces stay valid; their next blit builds new nodes on whichever
// layer is published then. MainLayer's destructor calls it.
void forgetLayerNodes();

int SDL_SetClipRect(SDL_Surface* surface, const SDL_Rect* rect);
void SDL_GetClipRect(SDL_Surface* surface, SDL_Rect* rect);
SDL_Surface* SDL_DisplayFormat(SDL_Surface* surface);
void SDL_FreeSurface(SDL_Surface* surface);
// A surface of the given size with no texture, in single-sprite mode; it is not meant to be
// blitted (a blit of it returns -1). The creation flags, depth and masks are not used.
SDL_Surface* SDL_CreateRGBSurface(uint32_t flags, int width, int height, int depth, uint32_t rmask,
                                  uint32_t gmask, uint32_t bmask, uint32_t amask);
// A surface made as by SDL_CreateRGBSurface, kept as the screen surface; nothing draws into it.
SDL_Surface* SDL_SetVideoMode(int width, int height, int depth, uint32_t flags);
// The screen surface of the latest SDL_SetVideoMode, or null.
SDL_Surface* SDL_GetVideoSurface();

void setDesignSize(int width, int height);
int getDesignWidth();
int getDesignHeight();
int screenOffsetX();
int screenOffsetY();
int getScreenType();
bool isSmallScreen();

// The next paint-order depth of the current repaint; text labels draw from it too.
extern int currentZorder;
// The design size set by setDesignSize (1024 x 768).
extern int designWith;
extern int designHeight;
