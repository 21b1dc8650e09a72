// The immediate-mode call set: image calls become compositor blits (vectors cut to the 16-bit
// fields of SDL_Rect); colour and primitive calls are accepted and draw nothing.
#include "game/media/iw2d.h"

#include "game/media/surface.h"

namespace {

// Image calls turn their vectors into rectangles and pass them to SDL_BlitSurface with a null
// target, ignoring its result. The shorter overloads fill in a size and forward to the fuller
// ones. Both colour setters write currentColour, which Iw2DGetColour reads back; image calls do
// not consult it.
unsigned int currentColour = 0;

// Values outside 16 bits wrap: x 40000 becomes -25536, and a width of -1 becomes 65535.
SDL_Rect rectOf(CIwVec2 position, CIwVec2 size) {
    return SDL_Rect{static_cast<int16_t>(position.x), static_cast<int16_t>(position.y),
                    static_cast<uint16_t>(size.x), static_cast<uint16_t>(size.y)};
}

}  // namespace

void Iw2DDrawImageRegion(SDL_Surface* surface, CIwVec2 position, CIwVec2 size,
                         CIwVec2 sourcePosition, CIwVec2 sourceSize) {
    const SDL_Rect source = rectOf(sourcePosition, sourceSize);
    // The blit replaces a zero width or height here with the source's.
    const SDL_Rect destination = rectOf(position, size);
    SDL_BlitSurface(surface, &source, nullptr, &destination);
}

void Iw2DDrawImageRegion(SDL_Surface* surface, CIwVec2 position, CIwVec2 sourcePosition,
                         CIwVec2 sourceSize) {
    Iw2DDrawImageRegion(surface, position, sourceSize, sourcePosition, sourceSize);
}

void Iw2DDrawImage(SDL_Surface* surface, CIwVec2 position, CIwVec2 size) {
    const SDL_Rect destination = rectOf(position, size);
    // A null source rectangle makes the blit use the surface's clip_rect.
    SDL_BlitSurface(surface, nullptr, nullptr, &destination);
}

void Iw2DDrawImage(SDL_Surface* surface, CIwVec2 position) {
    // The size is read from the surface, so null must stop here.
    if (surface) {
        Iw2DDrawImage(surface, position, CIwVec2(surface->w, surface->h));
    }
}

void Iw2DSetColour(unsigned int colour) {
    currentColour = colour;
}

void Iw2DSetColour(SDL_Color colour) {
    // Red lands in the lowest byte: r 0x11, g 0x22, b 0x33, unused 0x44 give 0x44332211.
    currentColour = static_cast<unsigned int>(colour.unused) << 24 |
                    static_cast<unsigned int>(colour.b) << 16 |
                    static_cast<unsigned int>(colour.g) << 8 | colour.r;
}

unsigned int Iw2DGetColour() {
    return currentColour;
}

void Iw2DFillRect(CIwVec2, CIwVec2) {}
void Iw2DDrawRect(CIwVec2, CIwVec2) {}
void Iw2DDrawLine(CIwVec2, CIwVec2) {}
void Iw2DFillArc(CIwVec2, CIwVec2, int, int, int) {}
void Iw2DDrawArc(CIwVec2, CIwVec2, int, int, int) {}
