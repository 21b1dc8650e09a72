// Fixed results of the surface interface's remaining entry points (see fixed_results.h).
#include "game/media/fixed_results.h"

// Static storage starts zeroed, which means every key is up. SDL_GetKeyState hands out this array
// itself, so a write through that pointer would show in later reads.
uint8_t keyboardTable[kKeyboardTableSize] = {};

// The header only declares this type; it must be complete here for dummyMutex to be defined.
struct SDL_mutex {};

namespace {
// Every SDL_CreateMutex call returns the address of this one object, so SDL_DestroyMutex must not
// free it.
SDL_mutex dummyMutex;
}

int SDL_FillRect(SDL_Surface*, SDL_Rect*, uint32_t) {
    return 0;
}
int SDL_SetAlpha(SDL_Surface*, uint32_t, uint8_t) {
    return 0;
}
int SDL_SetColorKey(SDL_Surface*, uint32_t, uint32_t) {
    return 0;
}
int SDL_LockSurface(SDL_Surface*) {
    return 0;
}
int SDL_Flip(SDL_Surface*) {
    return 0;
}
int SDL_SetPalette(SDL_Surface*, int, const SDL_Color*, int, int) {
    return 0;
}
uint8_t SDL_GetMouseState(int*, int*) {
    // The coordinates stay untouched, so callers must initialise them before reading them.
    return 0;
}
SDL_RWops* SDL_RWFromMem(void*, int) {
    return nullptr;
}
SDL_Surface* IMG_Load_RW(SDL_RWops*, int) {
    return nullptr;
}

SDL_Surface* SDL_UnlockSurface(SDL_Surface* surface) {
    // The same pointer comes back, not a copy, so the result is not a second surface to release
    // separately.
    return surface;
}
SDL_Surface* SDL_DisplayFormatAlpha(SDL_Surface* surface) {
    return surface;
}

uint32_t SDL_MapRGB(const SDL_PixelFormat*, uint8_t r, uint8_t g, uint8_t b) {
    // Red 0x12, green 0x34 and blue 0x56 give 0xff563412.
    return 0xff000000u | static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(g) << 8 | r;
}

uint32_t SDL_MapRGBA(const SDL_PixelFormat* format, uint8_t r, uint8_t g, uint8_t b, uint8_t) {
    return SDL_MapRGB(format, r, g, b);
}

void SDL_GetRGBA(uint32_t, const SDL_PixelFormat*, uint8_t*, uint8_t*, uint8_t*, uint8_t*) {}

uint8_t* SDL_GetKeyState(int*) {
    return keyboardTable;
}
const char* SDL_GetKeyName(int) {
    return "KeyName";
}
const char* SDL_GetError() {
    return "sdl error";
}
SDL_mutex* SDL_CreateMutex() {
    return &dummyMutex;
}
void SDL_DestroyMutex(SDL_mutex*) {}

sge_cmap* sge_make_cmap(SDL_Surface*) {
    return nullptr;
}
int sge_cmcheck(sge_cmap*, int16_t, int16_t, sge_cmap*, int16_t, int16_t) {
    return 0;
}
int16_t sge_get_cx() {
    return 0;
}
int16_t sge_get_cy() {
    return 0;
}
SDL_Rect sge_transform(SDL_Surface*, SDL_Surface*, float, float, float, uint16_t, uint16_t,
                       uint16_t, uint16_t, uint8_t) {
    return SDL_Rect{};
}
// There is nothing to free, since sge_make_cmap returns only null.
void sge_destroy_cmap(sge_cmap*) {}

void glColor4f(float, float, float, float) {}
void updateInput() {}
void releaseImageResource() {}
