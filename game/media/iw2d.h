// The immediate-mode call set: image calls forward to the surface compositor's blit; colour and
// primitive calls are accepted and draw nothing.
#pragma once

#include <cstdint>

#include "game/media/text.h"

// Declares drawing calls that take positions and sizes as 32-bit vectors by value. Surfaces pass
// through by pointer, so the forward declaration is enough here.
struct SDL_Surface;

struct CIwVec2 {
    int32_t x = 0;
    int32_t y = 0;
    CIwVec2() = default;
    CIwVec2(int32_t x_, int32_t y_) : x(x_), y(y_) {}
};

enum CIw2DFontAlign {
    IW_2D_FONT_ALIGN_LEFT = 0,
    IW_2D_FONT_ALIGN_CENTRE = 1,
    IW_2D_FONT_ALIGN_RIGHT = 2
};

void Iw2DDrawImageRegion(SDL_Surface* surface, CIwVec2 position, CIwVec2 size,
                         CIwVec2 sourcePosition, CIwVec2 sourceSize);
// The third argument is the source position here, but the drawn size in the overload above; this
// one draws the region at its source size.
void Iw2DDrawImageRegion(SDL_Surface* surface, CIwVec2 position, CIwVec2 sourcePosition,
                         CIwVec2 sourceSize);
void Iw2DDrawImage(SDL_Surface* surface, CIwVec2 position, CIwVec2 size);
void Iw2DDrawImage(SDL_Surface* surface, CIwVec2 position);

void Iw2DSetColour(unsigned int colour);
// Stores the packed form that Iw2DGetColour returns, with red in the lowest byte.
void Iw2DSetColour(SDL_Color colour);
unsigned int Iw2DGetColour();
void Iw2DFillRect(CIwVec2 position, CIwVec2 size);
void Iw2DDrawRect(CIwVec2 position, CIwVec2 size);
void Iw2DDrawLine(CIwVec2 from, CIwVec2 to);
void Iw2DFillArc(CIwVec2 centre, CIwVec2 radii, int startAngle, int angleLength, int segments);
void Iw2DDrawArc(CIwVec2 centre, CIwVec2 radii, int startAngle, int angleLength, int segments);
