// The surface layer's event side: the event queue made by SDL_Init, the one-slot pointer latch the
// input bridge posts into, and the tick counters, read from the game's clock so that headless runs
// repeat exactly.
#include "game/media/events.h"

#include <cmath>

#include "game/media/java_bridge.h"
#include "game/media/surface.h"

std::optional<std::vector<SDL_Event>> eventList;
TickReference init_tick_count_value;

namespace {

// Room for the events of several frames between two polls.
constexpr size_t kEventQueueCapacity = 16;

SDL_Event currentEvent;
bool isTouchPointDown = false;

}  // namespace

int SDL_Init(uint32_t) {
    if (!eventList) {
        eventList.emplace();
        eventList->reserve(kEventQueueCapacity);
    }
    registerNativeMethods();
    return 0;
}

void SDL_Quit() {
    eventList.reset();
    SDL_FreeSurface(SDL_GetVideoSurface());
}

int SDL_PollEvent(SDL_Event* event) {
    if (!eventList || eventList->empty()) {
        return 0;
    }
    if (event) {
        *event = eventList->front();
    }
    eventList->clear();
    return 1;
}

void postEvent(const SDL_Event& event) {
    currentEvent = event;
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        isTouchPointDown = true;
    } else if (event.type == SDL_MOUSEBUTTONUP) {
        isTouchPointDown = false;
    }
}

bool isPointerDown() {
    return isTouchPointDown;
}
SDL_Event getPointerEvent() {
    return currentEvent;
}
void resetPointState() {
    isTouchPointDown = false;
}

uint32_t GetTickCount() {
    const double now = clockNow();
    int64_t seconds = static_cast<int64_t>(std::floor(now));
    int64_t microseconds = std::llround((now - static_cast<double>(seconds)) * 1e6);
    if (microseconds >= 1000000) {
        ++seconds;
        microseconds -= 1000000;
    }
    int64_t elapsedSeconds = seconds - init_tick_count_value.seconds;
    int64_t elapsedMicroseconds = microseconds - init_tick_count_value.microseconds;
    if (elapsedMicroseconds < 0) {
        --elapsedSeconds;
        elapsedMicroseconds += 1000000;
    }
    // Unsigned arithmetic wraps at 32 bits instead of overflowing.
    return static_cast<uint32_t>(static_cast<uint64_t>(elapsedSeconds) * 1000u +
                                 static_cast<uint64_t>(elapsedMicroseconds / 1000));
}

uint32_t SDL_GetTicks() {
    static bool started = false;
    static uint32_t base = 0;
    if (!started) {
        started = true;
        base = GetTickCount();
        return 0;
    }
    return GetTickCount() - base;
}

void SDL_Delay(uint32_t) {}
void SDL_Delay_Long(uint32_t) {}
