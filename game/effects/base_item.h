// Floating popups: short-lived pictures and texts over the playfield. Each is a BaseItem in the
// scene's popup list, advanced once per game cycle (false from advance ends it) and painted in
// list order during each repaint.
#pragma once

#include <string>

#include "game/display/screen_layout.h"
#include "game/toolkit/painter.h"
#include "game/toolkit/pixmap.h"

class BaseItem {
  public:
    BaseItem(double opacity, int lifetime);
    virtual ~BaseItem() = default;

    // One tick; false when the item has ended and may be deleted.
    virtual bool advance() = 0;
    virtual void paint(QPainter& painter) = 0;
    virtual bool isPixmapItem() const = 0;
    // Painted after the particles instead of in list order, so that sparkles cannot hide it.
    virtual bool overParticles() const { return false; }

    double opacity;
    double fadeStep;  // initial opacity / lifetime
    int lifetime;     // remaining ticks
    // The part of the screen the popup belongs to, whose placement it is drawn with.
    LayoutPart part = LayoutPart::Board;

  protected:
    // Selects the popup's part for what it draws next.
    void usePart() const;
    // Ages the item by one tick; false once its lifetime has run out.
    bool age();
};

class PixmapItem : public BaseItem {
  public:
    PixmapItem(int x, int y, int dx, int dy, const QPixmap& pixmap, int lifetime);

    bool advance() override;
    void paint(QPainter& painter) override;
    bool isPixmapItem() const override { return true; }

    int x;
    int y;
    int dx;
    int dy;
    QPixmap pixmap;
};

class TextItem : public BaseItem {
  public:
    // Picture drawn behind the text (kind 2 shows the picture alone).
    enum Kind { PlainText = 0, Bubble = 1, Star = 2, Balloon = 3 };

    TextItem(const QRect& box, const std::string& text, int flags, const QFont& font,
             const QColor& colour, double opacity, int delay, int lifetime, int dx, int dy,
             int kind);

    bool advance() override;
    void paint(QPainter& painter) override;
    bool isPixmapItem() const override { return false; }

    QRect box;
    std::string text;
    int flags;
    QFont font;
    QColor colour;
    int delay;  // ticks to wait before moving and fading
    int dx;
    int dy;
    int kind;
};
