// The level map: every level of the pack (and once it is finished, the levels after it) as a
// button in a grid a finger scrolls (with a little momentum), each showing whether it is locked,
// open or won and with how many stars, the level to play next ringed and scrolled into view when
// the map opens. A tap that did not scroll plays an open level; a locked one shakes. Beside the
// back button, the daily level's. Drawn as the menu part, laid out for the window's shape.
#pragma once

#include <memory>
#include <vector>

#include "game/toolkit/geometry.h"

class QButton;
class QPainter;
class QPixmap;
struct PixmapQuad;

class LevelMap {
  public:
    LevelMap();
    ~LevelMap();
    LevelMap(const LevelMap&) = delete;
    LevelMap& operator=(const LevelMap&) = delete;

    // The map is shown afresh: the next level scrolled into view, no finger down.
    void open();
    void paint(QPainter& painter);
    // One tick of the menu's repaint timer: the scroll coasts to a stop, a shake fades.
    void step();

    // What a touch did, for the menu to act on.
    enum Action { Nothing, Back, Play, Daily };
    // Press, move and release in design pixels; a release that did not scroll taps.
    void press(const QPoint& p);
    void move(const QPoint& p);
    Action release(const QPoint& p);
    // The level a Play action chose.
    int chosenLevel() const { return chosen_; }

    // The panel, the scrolled area and a level's button (design pixels) as last arranged.
    QRect panelRect() const;
    QRect viewRect() const;
    QRect levelRect(int level) const;
    // The back button's place (design pixels).
    QRect backRect() const;
    // The daily level's button (design pixels).
    QRect dailyRect() const;
    int scroll() const { return scroll_; }

    // The panel, grid and back button of one window shape.
    struct Arrangement;

  private:
    const Arrangement& arrangement() const;
    int maxScroll() const;
    void scrollBy(int amount);
    // The level whose button holds the point, 0 outside every button.
    int levelAt(const QPoint& p) const;
    // Whether the button is wholly inside the scrolled area: only then is it a touch target and
    // does it show its number; a button partly inside shows only that part, never over the
    // panel's title or the back button.
    bool isInView(const QRect& button) const;
    // Whether some of the button (its stars included) is inside the scrolled area.
    bool isPartlyInView(const QRect& button) const;
    // A level's pictures as quads: drawn together when the button is wholly in view (which
    // gives it its touch target), else into partly, each to be drawn only as far as it is in
    // view, so that a row scrolling in or out does not pop.
    void addLevel(std::vector<PixmapQuad>* quads, std::vector<PixmapQuad>* partly, int level) const;
    // The part of the quad's picture inside the scrolled area's rows.
    void drawWithinView(QPainter& painter, const PixmapQuad& quad) const;

    std::unique_ptr<QButton> backButton_;
    std::unique_ptr<QButton> dailyButton_;
    std::unique_ptr<QPixmap> panel_;
    std::unique_ptr<QPixmap> open_;
    std::unique_ptr<QPixmap> won_;
    std::unique_ptr<QPixmap> locked_;
    std::unique_ptr<QPixmap> nextRing_;
    std::unique_ptr<QPixmap> starOn_;
    std::unique_ptr<QPixmap> starOff_;
    int scroll_ = 0;    // design pixels the grid is moved up by
    int velocity_ = 0;  // design pixels per tick, after the finger lifts
    bool pressed_ = false;
    bool dragged_ = false;
    QPoint pressAt_;
    int lastY_ = 0;
    int lastStep_ = 0;  // the finger's latest move, for the coasting speed
    int chosen_ = 0;
    int shaking_ = 0;  // the locked level shaking after a tap, 0 none
    int shakeTicks_ = 0;
};
