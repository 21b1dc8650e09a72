// The record of shown controls, double-buffered across repaints.
#include "game/media/touch_targets.h"

#include "game/media/placement.h"

namespace {

// A control noted during a repaint goes into drawing, so readers of shown keep seeing the last
// completed repaint.
std::vector<TouchTarget> drawing;
std::vector<TouchTarget> shown;

}  // namespace

void noteTouchTarget(const std::string& name, int x, int y, int width, int height) {
    const Placement& placed = currentPlacement();
    // A name noted twice in one repaint keeps a single entry, at its latest place.
    for (TouchTarget& target : drawing) {
        if (target.name == name) {
            target = {name, placed.placeX(x), placed.placeY(y), placed.scale * width,
                      placed.scale * height};
            return;
        }
    }
    drawing.push_back(
        {name, placed.placeX(x), placed.placeY(y), placed.scale * width, placed.scale * height});
}

void beginTouchTargets() {
    drawing.clear();
}

void endTouchTargets() {
    // After the swap, drawing holds the older record until beginTouchTargets clears it.
    std::swap(drawing, shown);
}

const std::vector<TouchTarget>& shownTouchTargets() {
    return shown;
}
