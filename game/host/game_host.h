// Building and tearing down the game around the engine's one layer, and the frame pump into the
// timer core.
#pragma once

class GameWidget;

// The game widget made by initGame and deleted by exitGame; null outside that span.
extern GameWidget* w;

// Starts the surface layer (and with it the Java natives), the display wrapper, the scaler and the
// image stock.
void initGame();
// Deletes the game widget if there is one (saving the profile), then undoes initGame.
void exitGame();
// Advances every game timer by the frame's whole milliseconds (seconds x 1000, truncated).
void updateGameLogic(float seconds);
