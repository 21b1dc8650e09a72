// The layout as a script or a bot needs it: one trace line `layout` with the window's size, every
// field cell and every control the latest repaint showed, in window pixels (origin top left).
#pragma once

#include <string>

class GameScene;

// {"window":[W,H],"cells":[[col,row,x,y,w,h],...],"controls":{"name":[x,y,w,h],...}} fields.
void traceLayout(const GameScene& scene);
// A design point of the current screen in window pixels, as a touch there would reach it.
void designToWindow(float designX, float designY, float& windowX, float& windowY);
// A canvas point in window pixels: the view fits the canvas into the window's safe area.
void canvasToWindow(float canvasX, float canvasY, float& windowX, float& windowY);
