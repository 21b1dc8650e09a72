// The event record shared with the input bridge, the one-slot pointer latch, the event queue and
// the tick counters of the surface layer.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// get_time, the calendar time beside the tick counters, is defined with the game's clock.
#include "game/core/game_clock.h"

enum SDL_EventType : uint8_t {
    SDL_KEYDOWN = 3,
    SDL_MOUSEMOTION = 4,
    SDL_MOUSEBUTTONDOWN = 5,
    SDL_MOUSEBUTTONUP = 6,
};

constexpr int32_t kBackKeyCode = 8;

struct SDL_Event {
    uint8_t type = 0;
    uint8_t touchId = 0;
    uint16_t x = 0;
    uint16_t y = 0;
    int32_t key = 0;
};

// The event queue: opened empty by SDL_Init and closed by SDL_Quit; it holds no queue outside
// that span. Its capacity is reserved when it opens, so queueing and polling never allocate.
extern std::optional<std::vector<SDL_Event>> eventList;

// Opens the empty event queue, then registers the Java natives. Returns 0.
int SDL_Init(uint32_t flags);
// Closes the event queue, dropping what it holds, and releases the screen surface reference.
void SDL_Quit();
// Copies the oldest queued event out and empties the queue; 0 when it was empty.
int SDL_PollEvent(SDL_Event* event);

// The pointer latch: postEvent keeps the latest record; a press sets the pointer-down flag, a
// release clears it.
void postEvent(const SDL_Event& event);
bool isPointerDown();
SDL_Event getPointerEvent();
void resetPointState();

// Milliseconds since the reference time init_tick_count_value, wrapping at 32 bits.
struct TickReference {
    long seconds = 0;
    long microseconds = 0;
};
extern TickReference init_tick_count_value;
uint32_t GetTickCount();
uint32_t SDL_GetTicks();
void SDL_Delay(uint32_t ms);
void SDL_Delay_Long(uint32_t ms);
