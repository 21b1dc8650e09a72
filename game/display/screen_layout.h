// The screen layout: where each part of a screen goes on a window of any shape. The game draws
// every part in the 1024 x 768 design coordinates; the layout gives each part a placement (one
// uniform scale and an offset) on the layer, whose size is the canvas. A window near 4:3 keeps the
// design as it is (a 1024 x 768 canvas, every placement the identity, the view fitting it into
// the window); a wider or a taller window gets a canvas of its own size in window pixels, the
// board as large as its short side allows and the heads-up parts around it at a size a finger and
// an eye can use. Touches come back through the same placements: a press goes to the part it lands
// on (or, while a modal part shows, to that part), and the rest of the touch stays with it.
#pragma once

#include <vector>

#include "game/toolkit/geometry.h"

enum class LayoutPart {
    Screen,    // the whole design, fitted into the canvas (what no other part claims)
    Backdrop,  // a screen's background, covering the whole canvas
    Board,     // the level's field, its chain, its popups and sparkles
    TimeBar,   // the time bar on the left
    ClockBar,  // the second time gauge
    Counters,  // level, score and longest-chain counters with their icons
    Targets,   // the five targets
    ToolBar,   // the score bar that unlocks tools, and the tool in it
    Pause,     // the pause button
    HintLine,  // the one-line text hint
    Dialog,    // the result dialogs and in-game panels (modal)
    Menu,      // title and pause menus, help and options (modal)
    Balloon,   // a hint balloon
    Banner,    // the notice banner
};
constexpr int kLayoutPartCount = 14;

enum class LayoutShape { Design, Wide, Tall };

// A point and a rectangle on the canvas, in its pixels (origin top left, y down).
struct CanvasPoint {
    float x = 0.0f;
    float y = 0.0f;
};
struct CanvasRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool contains(const CanvasPoint& p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
};

// Where one part was drawn in the latest repaint: its design rectangle and its placement.
struct PlacedPart {
    LayoutPart part = LayoutPart::Screen;
    QRect source;  // design pixels
    float scale = 1.0f;
    float x = 0.0f;  // canvas pixels of the source's origin (design 0, 0)
    float y = 0.0f;
    bool modal = false;

    // The part's rectangle on the canvas.
    CanvasRect onCanvas() const;
    // A design point to the canvas and back (a design point is given as a CanvasPoint so that it
    // may fall between pixels).
    CanvasPoint toCanvas(const CanvasPoint& design) const;
    CanvasPoint toDesign(const CanvasPoint& canvas) const;
};

class ScreenLayout {
  public:
    // Ratios (width / height) that keep the design's own layout.
    static constexpr float kDesignRatioLow = 1.2f;
    static constexpr float kDesignRatioHigh = 1.5f;

    static LayoutShape shapeOf(float windowWidth, float windowHeight);

    // Lays the parts out for a window of this size (pixels of the view's frame) and a field of
    // this design rectangle (the level's cells); the canvas follows from the shape.
    void arrange(float windowWidth, float windowHeight, const QRect& field);
    // The field alone changed (a new level): the board and its neighbours move.
    void setField(const QRect& field);

    LayoutShape shape() const { return shape_; }
    float canvasWidth() const { return canvasWidth_; }
    float canvasHeight() const { return canvasHeight_; }
    float windowWidth() const { return windowWidth_; }
    float windowHeight() const { return windowHeight_; }
    // Window pixels per canvas pixel (1 for every shape but the design's, where the view fits the
    // 1024 x 768 canvas into the window).
    float windowScale() const;
    const QRect& field() const { return field_; }

    // A repaint starts: the parts drawn in the previous one are forgotten as touch targets only
    // once this one has drawn its own (endRepaint).
    void beginRepaint();
    void endRepaint();
    // What is drawn from now on is the part: its own design rectangle, or source for the parts
    // whose content moves (dialogs, menus, balloons, banners).
    void use(LayoutPart part);
    void use(LayoutPart part, const QRect& source);
    // A balloon is kept clear of what it points at: design point at, as drawn by part owner.
    void useBalloon(const QRect& source, LayoutPart owner, const QPoint& at);
    // The placement a part would get for source, without drawing it.
    PlacedPart placementOf(LayoutPart part, const QRect& source) const;
    PlacedPart placementOf(LayoutPart part) const;
    // A design point drawn by part `from`, in the design coordinates of a placed part: where a
    // balloon's tail must end to touch it.
    static CanvasPoint carry(const CanvasPoint& design, const PlacedPart& from,
                             const PlacedPart& to);

    // A touch on the canvas (origin top left) in design pixels: a press chooses the part (the
    // top modal part shown, else the part under it, else the nearest), moves and the release keep
    // it. Without a repaint yet it maps through the whole-screen part.
    CanvasPoint touchToDesign(const CanvasPoint& canvas, bool press);
    // The touch has ended: the next one chooses its part afresh.
    void endTouch() { touchHeld_ = false; }
    // The canvas point a design point of the current screen shows at: through the top modal part
    // shown, else the part the point lies in; the inverse of touchToDesign for scripts that speak
    // design pixels.
    CanvasPoint designToCanvas(const CanvasPoint& design) const;
    // The part designToCanvas maps that design point through: a finger that presses there must
    // move and lift through it too, as touchToDesign keeps the part of the press.
    PlacedPart designPart(const CanvasPoint& design) const;
    // Where a part of an earlier repaint is shown now (the screen may have been laid out afresh
    // since, for a window of another shape): the latest repaint's placement of the same part and
    // design rectangle, else the part as it was.
    PlacedPart shownNow(const PlacedPart& part) const;
    // The parts of the latest repaint, back to front.
    const std::vector<PlacedPart>& shownParts() const { return shown_; }

  private:
    void place(LayoutPart part, const QRect& source);
    void arrangeParts();
    void arrangeWide();
    void arrangeTall();
    // The board's scale in an area of the canvas: the field as large as it fits, within bounds.
    float boardScale(float areaWidth, float areaHeight) const;
    PlacedPart fitted(LayoutPart part, const QRect& source, const CanvasRect& area, float maxScale,
                      bool modal) const;
    const PlacedPart* partAt(const CanvasPoint& canvas) const;

    LayoutShape shape_ = LayoutShape::Design;
    float windowWidth_ = 1024.0f;
    float windowHeight_ = 768.0f;
    float canvasWidth_ = 1024.0f;
    float canvasHeight_ = 768.0f;
    QRect field_{92, 50, 672, 560};
    float hudScale_ = 1.0f;
    PlacedPart fixed_[kLayoutPartCount];
    std::vector<PlacedPart> drawing_;
    std::vector<PlacedPart> shown_;
    PlacedPart touchPart_;
    bool touchHeld_ = false;
};

// The one layout, made with the scaler; null before.
extern ScreenLayout* screenLayout;
// Selects the part on the one layout, if there is one (tests draw without it).
void useLayoutPart(LayoutPart part);
void useLayoutPart(LayoutPart part, const QRect& source);

// One repaint of the screen: hides every sprite of the previous one and starts the layout's
// record of parts; the end makes that record the touch targets and puts the placement back.
class ScreenRepaint {
  public:
    ScreenRepaint();
    ~ScreenRepaint();
    ScreenRepaint(const ScreenRepaint&) = delete;
    ScreenRepaint& operator=(const ScreenRepaint&) = delete;
};
