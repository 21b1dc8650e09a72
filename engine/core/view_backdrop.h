// The backdrop: the picture a screen lays under everything else (its background). When the view's
// fit leaves margins, the renderer draws that picture once more, scaled to cover the whole window,
// beneath the design, so the margins show the screen's own background rather than bars.
#pragma once

#include <vector>

#include "engine/core/draw_list.h"
#include "engine/core/view.h"

namespace engine {

// The first sprite in the back-to-front list whose picture covers the whole design rectangle
// (within a design unit), or null when no screen-filling picture is drawn.
const DrawCommand* findBackdrop(const std::vector<DrawCommand>& commands, Size design);

// Where the backdrop's picture goes to cover the view's whole window: its source rectangle scaled
// uniformly about the window's centre until it covers the visible area, in design units (corners
// bottom-left, bottom-right, top-right, top-left).
Corners backdropCorners(const View& view, const DrawCommand& backdrop);

}  // namespace engine
