// Follows the window's shape: when the view's frame (less its safe insets) changes size, the
// screen layout is arranged for the new shape and the view and the surface layer take the
// layout's canvas, so the next repaint lays every part out afresh. The level, a held chain and the
// clock are not touched.
#pragma once

// Called once a frame, before the timers run.
void followWindowShape();
