// Building and tearing down the game around the engine's one layer, and the frame pump into the
// timer core.
#pragma once

class GameWidget;

// The one handle on the game widget: made by initGame and deleted by exitGame, null outside that
// span (and so during the widget's construction), so the host hands no event to a widget that is
// not whole.
extern GameWidget* w;

// Starts the surface layer (and with it the Java natives) and the display wrapper, then makes the
// game widget, which builds the game world.
void initGame();
// Deletes the game widget if there is one (saving the profile, then the world), then undoes
// initGame.
void exitGame();
// Advances every game timer by the frame's whole milliseconds (seconds x 1000, truncated), then
// anchors the engine's step clock at how far the step timer is into its next step.
void updateGameLogic(float seconds);
