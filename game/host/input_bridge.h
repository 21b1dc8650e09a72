// The bridge from the engine's input to the game: touches become the surface layer's SDL_Event
// records (design pixels, origin top left) and those become QMouseEvents for the game widget; the
// back key opens the main menu. Before the game widget exists every event is dropped.
#pragma once

#include <cstdint>

#include "engine/core/input.h"
#include "game/media/events.h"
#include "game/toolkit/mouse_event.h"

// The record for a touch in phase type (SDL_MOUSEBUTTONDOWN, SDL_MOUSEMOTION or
// SDL_MOUSEBUTTONUP): the id's low byte, x as it stands, y flipped against the design height,
// both truncated (and held to 0..65535).
SDL_Event makeTouchEvent(uint8_t type, const engine::Touch& touch);
// The back-key record: type SDL_KEYDOWN, key kBackKeyCode.
SDL_Event makeBackKeyEvent();
// Turns a touch record into a pointer event; returns 0 (and leaves out alone) for any other type.
int translateTouchEvent(const SDL_Event& event, QMouseEvent& out);

// Passes a touch record to the game widget as a QMouseEvent.
void handleTouchEvent(SDL_Event& event);
// The back key (type 3, key 8) opens the main menu unless it is already showing.
void handleKeyEvent(SDL_Event& event);
// Whether the main menu shows its title screen; false before the game widget exists.
bool isShowingMenu();
