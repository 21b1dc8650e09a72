// The rest of the surface interface: entry points that change nothing on screen and give fixed
// results. Transparency comes from the pictures' own alpha channels, so colour keys, surface alpha,
// fills, locks, palettes and flips have nothing to do.
#pragma once

#include <cstdint>

#include "game/media/surface.h"
#include "game/media/text.h"

struct SDL_RWops;
struct SDL_mutex;
struct sge_cmap;

// Size of the key state table SDL_GetKeyState returns.
constexpr int kKeyboardTableSize = 323;
// Every key up.
extern uint8_t keyboardTable[kKeyboardTableSize];

int SDL_FillRect(SDL_Surface* surface, SDL_Rect* rect, uint32_t colour);
int SDL_SetAlpha(SDL_Surface* surface, uint32_t flags, uint8_t alpha);
int SDL_SetColorKey(SDL_Surface* surface, uint32_t flags, uint32_t key);
int SDL_LockSurface(SDL_Surface* surface);
int SDL_Flip(SDL_Surface* surface);
int SDL_SetPalette(SDL_Surface* surface, int flags, const SDL_Color* colours, int first, int count);
// No pointer position is reported: returns 0 and writes nothing.
uint8_t SDL_GetMouseState(int* x, int* y);
SDL_RWops* SDL_RWFromMem(void* memory, int size);
SDL_Surface* IMG_Load_RW(SDL_RWops* source, int freeSource);

// Returns the surface it was given.
SDL_Surface* SDL_UnlockSurface(SDL_Surface* surface);
SDL_Surface* SDL_DisplayFormatAlpha(SDL_Surface* surface);

// Red in bits 0-7, green 8-15, blue 16-23, alpha 24-31 always 255.
uint32_t SDL_MapRGB(const SDL_PixelFormat* format, uint8_t r, uint8_t g, uint8_t b);
// As SDL_MapRGB; the alpha argument is ignored.
uint32_t SDL_MapRGBA(const SDL_PixelFormat* format, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
// Writes nothing.
void SDL_GetRGBA(uint32_t pixel, const SDL_PixelFormat* format, uint8_t* r, uint8_t* g, uint8_t* b,
                 uint8_t* a);

// The table of key states, all up.
uint8_t* SDL_GetKeyState(int* keyCount);
const char* SDL_GetKeyName(int key);
const char* SDL_GetError();
// A handle that stands for a lock; single-threaded callers need no real one.
SDL_mutex* SDL_CreateMutex();
void SDL_DestroyMutex(SDL_mutex* mutex);

sge_cmap* sge_make_cmap(SDL_Surface* surface);
int sge_cmcheck(sge_cmap* first, int16_t firstX, int16_t firstY, sge_cmap* second, int16_t secondX,
                int16_t secondY);
int16_t sge_get_cx();
int16_t sge_get_cy();
// An empty rectangle; nothing is transformed.
SDL_Rect sge_transform(SDL_Surface* source, SDL_Surface* target, float angle, float scaleX,
                       float scaleY, uint16_t pivotX, uint16_t pivotY, uint16_t targetX,
                       uint16_t targetY, uint8_t flags);
void sge_destroy_cmap(sge_cmap* map);

void glColor4f(float r, float g, float b, float a);
void updateInput();
void releaseImageResource();
