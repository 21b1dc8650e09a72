// Text drawing through a reusable pool of engine text labels, one per string drawn in a repaint,
// all in "fonts/arial.ttf" at size 21. The pool grows when a repaint draws more strings than it
// holds, so no string is ever dropped.
#pragma once

#include <cstdint>

struct SDL_Color {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t unused = 0;
};

struct SDL_Surface;

// horizontal: 1 left, 2 right, other centre; vertical: 1 top, 2 bottom, other centre. size is
// not used.
void SDL_DrawString(int x, int y, int w, int h, const char* text, int horizontal, int vertical,
                    int size, SDL_Color colour);
// Hides every label of the pool (part of hideAllSprites).
void hideAllTextLabels();
// Empties the pool without touching its labels, which belong to a layer being destroyed (part of
// forgetLayerNodes).
void forgetTextLabels();

int drawStringColor(SDL_Surface* surface, int x, int y, const char* text, uint32_t colour,
                    int flag);
struct TTF_Font;
TTF_Font* TTF_OpenFont(const char* path, int size);
SDL_Surface* TTF_RenderText_Blended(TTF_Font* font, const char* text, SDL_Color colour);
void TTF_CloseFont(TTF_Font* font);
void TTF_SetFontStyle(TTF_Font* font, int style);
