// The controls a repaint showed, each where it landed on the layer: a button notes itself as it
// is drawn, under the placement of the part it is drawn in. The layout's trace and the bots read
// the record of the latest whole repaint.
#pragma once

#include <string>
#include <vector>

struct TouchTarget {
    std::string name;
    float x = 0.0f;  // layer pixels, origin top left
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// A control of this name at this design rectangle, drawn now.
void noteTouchTarget(const std::string& name, int x, int y, int width, int height);
// A repaint begins: its controls are gathered apart from those shown.
void beginTouchTargets();
// The repaint is whole: its controls become the ones shown.
void endTouchTargets();
const std::vector<TouchTarget>& shownTouchTargets();
