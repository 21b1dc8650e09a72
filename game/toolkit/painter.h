// QPainter: the immediate-mode painter the game draws every frame with. It has no target of its
// own: pixmaps go to the surface compositor (one shown sprite per blit), text to the label pool
// (always white), and rectangles, rounded rectangles and circles to the primitive calls, which
// draw nothing. Opacity reaches the screen only through drawPixmapWithOpacity.
#pragma once

#include <string>
#include <vector>

#include "game/toolkit/colour.h"
#include "game/toolkit/geometry.h"
#include "game/toolkit/pixmap.h"

namespace Qt {
// Text alignment flags as drawText reads them.
enum AlignmentFlag {
    AlignLeft = 0x1,
    AlignRight = 0x2,
    AlignHCenter = 0x4,
    AlignTop = 0x20,
    AlignBottom = 0x40,
    AlignVCenter = 0x80,
    AlignCenter = AlignHCenter | AlignVCenter,
};
enum SizeMode { AbsoluteSize = 0, RelativeSize = 1 };
}  // namespace Qt

// One picture of QPainter::drawPixmapsAsQuads: its top-left corner in logical pixels and the
// painter's opacity for it.
struct PixmapQuad {
    const QPixmap* pixmap = nullptr;
    int x = 0;
    int y = 0;
    double opacity = 1.0;
};

class QPainter {
  public:
    enum RenderHint { Antialiasing = 0x1, TextAntialiasing = 0x2, SmoothPixmapTransform = 0x4 };

    // The target is not used: painting always goes to the screen.
    explicit QPainter(QPixmap* = nullptr) {}

    // Does nothing.
    void end() {}
    // Does nothing.
    void setRenderHint(RenderHint, bool = true) {}

    // Read only by drawPixmapWithOpacity and the primitive colours.
    void setOpacity(double opacity) { opacity_ = opacity; }
    double opacity() const { return opacity_; }
    void setPen(const QPen& pen) { pen_ = pen; }
    // A pen of the colour, width 1.0, style 1.
    void setPen(const QColor& colour) { pen_ = QPen(colour, 1.0); }
    const QPen& pen() const { return pen_; }
    void setBrush(const QBrush& brush) { brush_ = brush; }
    // The colour with style 1 (solid).
    void setBrush(const QColor& colour) { brush_ = QBrush(colour); }
    const QBrush& brush() const { return brush_; }
    // The font's weight has no effect on drawing.
    void setFont(const QFont& font) { font_ = font; }
    const QFont& font() const { return font_; }

    // Pixmap drawing: every overload ends in drawPixmapCore. Positions and sizes are in the
    // pixmap's logical pixels; the painter's opacity is not applied.
    void drawPixmap(const QRect& target, const QPixmap& pixmap);
    void drawPixmap(int x, int y, const QPixmap& pixmap);
    void drawPixmap(const QPoint& p, const QPixmap& pixmap);
    // Draws and samples W x H with W = width - sx + sw and H = height - sy + sh.
    void drawPixmap(int x, int y, const QPixmap& pixmap, int sx, int sy, int sw, int sh);
    // Draws the source rectangle s at p at its own size.
    void drawPixmap(const QPoint& p, const QPixmap& pixmap, const QRect& s);
    // Applies the opacity (below 0.99 only) to the sprite of the pixmap's previous blit, then
    // draws like drawPixmap(x, y, pixmap).
    void drawPixmapWithOpacity(int x, int y, const QPixmap& pixmap);
    // For pictures drawn in thousands (particles): each in order as setOpacity(its opacity) and
    // drawPixmapWithOpacity(x, y, pixmap) would draw it (the same picture, place and opacity
    // rule), as a quad of the pixmap's quad batch rather than a sprite. The painter keeps the
    // last one's opacity.
    void drawPixmapsAsQuads(const std::vector<PixmapQuad>& quads);
    // Blits the source region (default: whole picture) scaled from logical to texture pixels into
    // size (default: the logical size) at pos. Skipped without a surface, and when the top-left
    // corner lies outside x -15..1099, y -99..799.
    void drawPixmapCore(const QPixmap& pixmap, const QPoint& pos, const QSize* size,
                        const QPoint* sourcePos, const QSize* sourceSize);

    // Text drawing, always white: the pen and opacity are ignored. The point forms centre the
    // text in a 400 x 30 box at the point; the others read Qt::AlignmentFlag bits from flags
    // (left before right, top before bottom, centre otherwise). bounding is not written.
    // The const char* forms take literals and char buffers without making a string of them, so
    // that a repaint of unchanged texts allocates nothing.
    void drawText(int x, int y, const char* text);
    void drawText(int x, int y, const std::string& text) { drawText(x, y, text.c_str()); }
    void drawText(const QPoint& p, const char* text) { drawText(p.x(), p.y(), text); }
    void drawText(const QPoint& p, const std::string& text) { drawText(p, text.c_str()); }
    void drawText(int x, int y, int w, int h, int flags, const char* text,
                  QRect* bounding = nullptr);
    void drawText(int x, int y, int w, int h, int flags, const std::string& text,
                  QRect* bounding = nullptr) {
        drawText(x, y, w, h, flags, text.c_str(), bounding);
    }
    void drawText(const QRect& r, int flags, const char* text, QRect* bounding = nullptr);
    void drawText(const QRect& r, int flags, const std::string& text, QRect* bounding = nullptr) {
        drawText(r, flags, text.c_str(), bounding);
    }
    // horizontal and vertical: 0 left or top, 1 centre, 2 right or bottom.
    void drawTextCore(const char* text, const QPoint& pos, const QSize& box, int horizontal,
                      int vertical);
    void drawTextCore(const std::string& text, const QPoint& pos, const QSize& box, int horizontal,
                      int vertical) {
        drawTextCore(text.c_str(), pos, box, horizontal, vertical);
    }

    // Primitive drawing: issues primitive calls that draw nothing, restoring the primitive colour
    // afterwards.
    void drawRect(const QRect& r);
    void drawRect(int x, int y, int w, int h);
    // Only xRadius is used.
    void drawRoundedRect(int x, int y, int w, int h, double xRadius, double yRadius,
                         Qt::SizeMode mode = Qt::AbsoluteSize);
    void drawRoundedRect(const QRect& r, double xRadius, double yRadius,
                         Qt::SizeMode mode = Qt::AbsoluteSize);
    // The pen colour fills the rounded shape, the brush colour the shape inset by 2 pixels.
    void fillRoundedRect(int x, int y, int w, int h, double xRadius, double yRadius,
                         Qt::SizeMode mode = Qt::AbsoluteSize);
    void fillRoundedRect(const QRect& r, double xRadius, double yRadius,
                         Qt::SizeMode mode = Qt::AbsoluteSize);
    // A pill shape with ends of radius height / 2, fill and outline at alpha 0x66.
    void drawRoundRect(const QRect& r, const QBrush& brush, const QPen& pen);
    // A disc of radius width / 2 centred in r; nothing without a brush.
    void fillCircle(const QRect& r, const QBrush& brush);
    // Does nothing.
    void fillRect(const QRect&, const QBrush&) {}
    // Does nothing.
    void drawImage(const QPoint&, const QImage&) {}
    // Does nothing.
    void drawImage(const QRect&, const QImage&) {}

  private:
    double opacity_ = 1.0;
    QPen pen_;
    QBrush brush_;
    QFont font_;
};
