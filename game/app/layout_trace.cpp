// The layout's trace line and the design-to-window mapping for scripts and bots.
#include "game/app/layout_trace.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/view.h"
#include "game/core/trace.h"
#include "game/display/scaler.h"
#include "game/display/screen_layout.h"
#include "game/media/touch_targets.h"
#include "game/scene/game_scene.h"

namespace {

// Converts the game's coordinates to window pixels and writes the layout as one trace line. A
// design point goes through the screen layout to the canvas and then through the view's viewport
// to the window; board cells take the board's placement as their first step instead. Points go
// through canvasToWindow, while sizes are multiplied by the factor computed here. Without a view
// or a screen layout the window step changes nothing, so callers need no check of their own.
float windowPerCanvas() {
    const engine::View* view =
        engine::Engine::exists() ? engine::Engine::instance().view() : nullptr;
    if (view == nullptr || screenLayout == nullptr) {
        return 1.0f;
    }
    // The width ratio serves heights too, which relies on the viewport keeping the canvas's
    // proportions. A viewport 512 wide over a canvas 1024 wide gives 0.5.
    return view->viewport().width / screenLayout->canvasWidth();
}

// Rounds each number on its own, so 10.4, 20.6, 32, 32 becomes "10,21,32,32". Four ints with
// signs, three commas and the end mark need at most 48 characters.
void appendRect(std::string& out, float x, float y, float w, float h) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%d,%d,%d,%d", static_cast<int>(std::lround(x)),
                  static_cast<int>(std::lround(y)), static_cast<int>(std::lround(w)),
                  static_cast<int>(std::lround(h)));
    out += buffer;
}

// Control characters, which JSON forbids raw in a string, become spaces. The unsigned cast keeps
// bytes from 0x80 up, as in UTF-8 text, from counting as negative and being blanked too.
void appendJsonString(std::string& out, const std::string& text) {
    out.push_back('"');
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
}

}  // namespace

void canvasToWindow(float cx, float cy, float& wx, float& wy) {
    const engine::View* view =
        engine::Engine::exists() ? engine::Engine::instance().view() : nullptr;
    if (view == nullptr || screenLayout == nullptr) {
        wx = cx;
        wy = cy;
        return;
    }
    const engine::Rect vp = view->viewport();
    // The viewport's corner is added after scaling: with the viewport at x 100 and 800 wide, and a
    // canvas 1600 wide, canvas x 400 lands at 100 + 200 = 300.
    wx = vp.x + cx * vp.width / screenLayout->canvasWidth();
    wy = vp.y + cy * vp.height / screenLayout->canvasHeight();
}

void designToWindow(float designX, float designY, float& windowX, float& windowY) {
    CanvasPoint canvas{designX, designY};
    // Without a layout the design point is taken as a canvas point, and canvasToWindow then passes
    // it on unchanged.
    if (screenLayout != nullptr) {
        canvas = screenLayout->designToCanvas(canvas);
    }
    canvasToWindow(canvas.x, canvas.y, windowX, windowY);
}

void traceLayout(const GameScene& scene) {
    // Leaves before any text is built when tracing is off, and guards the uses of screenLayout
    // below.
    if (!isTracing() || screenLayout == nullptr) {
        return;
    }
    const PlacedPart board = screenLayout->placementOf(LayoutPart::Board);
    const float k = windowPerCanvas();
    std::string cells = "[";
    for (int r = 0; r < scene.rows; ++r) {
        for (int c = 0; c < scene.columns; ++c) {
            // Rows are stored kMaxColumns apart however many columns the scene uses, so stepping
            // by scene.columns would read the wrong cells.
            if (!(scene.cells[r * rules::kMaxColumns + c].flags & FieldCell)) {
                continue;
            }
            const CanvasPoint at = board.toCanvas(
                {static_cast<float>(scene.columnX[c]), static_cast<float>(scene.rowY[r])});
            float x = 0.0f, y = 0.0f;
            canvasToWindow(at.x, at.y, x, y);
            // A size above 1 means that an entry already follows the opening bracket, so a comma
            // is due.
            cells += cells.size() > 1 ? ",[" : "[";
            cells += std::to_string(c) + "," + std::to_string(r) + ",";
            // Sizes pass through both scales: an item 40 wide at board scale 1.5 and window factor
            // 0.5 is 30 pixels wide.
            appendRect(cells, x, y, k * board.scale * scaler->itemWidth,
                       k * board.scale * scaler->itemHeight);
            cells += "]";
        }
    }
    cells += "]";
    std::string controls = "{";
    for (const TouchTarget& target : shownTouchTargets()) {
        float x = 0.0f, y = 0.0f;
        // Touch targets are taken as canvas coordinates already, so they skip the board's
        // placement and its scale.
        canvasToWindow(target.x, target.y, x, y);
        if (controls.size() > 1) {
            controls += ",";
        }
        appendJsonString(controls, target.name);
        controls += ":[";
        appendRect(controls, x, y, k * target.width, k * target.height);
        controls += "]";
    }
    controls += "}";
    const int window[] = {static_cast<int>(std::lround(screenLayout->windowWidth())),
                          static_cast<int>(std::lround(screenLayout->windowHeight()))};
    traceEvent("layout", {traceNumbers("window", window, 2), traceJson("cells", cells.c_str()),
                          traceJson("controls", controls.c_str())});
}
