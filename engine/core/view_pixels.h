// How many pixels to draw a window at. A phone's screen has three or more device pixels per CSS
// pixel; drawing a 1024 x 768 design at that resolution costs frame rate and shows nothing more, so
// the backing store is held to at most 2 pixels per CSS pixel and twice the design's pixel count.
#pragma once

#include "engine/core/geometry.h"

namespace engine {

// Backing pixels for a window of css size at the device pixel ratio, shape kept, whole pixels.
Size backingPixels(Size css, float devicePixelRatio, Size design);

}  // namespace engine
