// QPainter's rectangles, rounded rectangles and circles. They go to the primitive calls, which
// draw nothing; what stays fixed is the call pattern and that the primitive colour is the same
// afterwards as before.
#include "game/media/iw2d.h"
#include "game/toolkit/painter.h"

namespace {

// Arcs in degrees, a quarter at a time.
constexpr int kQuarter = 90;
constexpr int kFullTurn = 360;
constexpr int kArcSegments = 8;
// fillRoundedRect's fill is this much fainter than the painter's opacity.
constexpr double kFillFade = 0.8;
// The inner fill of fillRoundedRect sits this far inside the outer one.
constexpr int kFillInset = 2;
// drawRoundRect's fixed alpha for fill and outline.
constexpr int kRoundRectAlpha = 0x66;

// Restores the primitive colour when a drawing operation ends.
class ColourGuard {
  public:
    ColourGuard() : saved_(Iw2DGetColour()) {}
    ~ColourGuard() { Iw2DSetColour(saved_); }
    ColourGuard(const ColourGuard&) = delete;
    ColourGuard& operator=(const ColourGuard&) = delete;

  private:
    unsigned int saved_;
};

void setColour(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    Iw2DSetColour(colour.colorValue());
}

// A rectangle with quarter-circle corners of radius r, filled (a centre, four edge strips and four
// corner discs) or outlined (four edge lines and four corner arcs).
void roundedShape(int x, int y, int w, int h, int r, bool fill) {
    const CIwVec2 radii(r, r);
    const CIwVec2 corners[4] = {CIwVec2(x + r, y + r), CIwVec2(x + w - r, y + r),
                                CIwVec2(x + w - r, y + h - r), CIwVec2(x + r, y + h - r)};
    const int startAngles[4] = {2 * kQuarter, 3 * kQuarter, 0, kQuarter};
    if (fill) {
        Iw2DFillRect(CIwVec2(x + r, y + r), CIwVec2(w - 2 * r, h - 2 * r));
        Iw2DFillRect(CIwVec2(x + r, y), CIwVec2(w - 2 * r, r));
        Iw2DFillRect(CIwVec2(x + r, y + h - r), CIwVec2(w - 2 * r, r));
        Iw2DFillRect(CIwVec2(x, y + r), CIwVec2(r, h - 2 * r));
        Iw2DFillRect(CIwVec2(x + w - r, y + r), CIwVec2(r, h - 2 * r));
    } else {
        Iw2DDrawLine(CIwVec2(x + r, y), CIwVec2(x + w - r, y));
        Iw2DDrawLine(CIwVec2(x + r, y + h), CIwVec2(x + w - r, y + h));
        Iw2DDrawLine(CIwVec2(x, y + r), CIwVec2(x, y + h - r));
        Iw2DDrawLine(CIwVec2(x + w, y + r), CIwVec2(x + w, y + h - r));
    }
    for (int i = 0; i < 4; ++i) {
        if (fill) {
            Iw2DFillArc(corners[i], radii, startAngles[i], kQuarter, kArcSegments);
        } else {
            Iw2DDrawArc(corners[i], radii, startAngles[i], kQuarter, kArcSegments);
        }
    }
}

// The painter's opacity as an alpha byte, with an extra factor.
int alphaOf(double opacity, double factor = 1.0) {
    return static_cast<int>(opacity * 255 * factor);
}

}  // namespace

void QPainter::drawRect(const QRect& r) {
    ColourGuard guard;
    const CIwVec2 position(r.x(), r.y());
    const CIwVec2 size(r.width(), r.height());
    if (brush_.style() != Qt::NoBrush) {
        setColour(brush_.color(), alphaOf(opacity_));
        Iw2DFillRect(position, size);
    }
    if (pen_.style() != 0) {
        Iw2DSetColour(pen_.color().colorValue());
        Iw2DDrawRect(position, size);
    }
}

void QPainter::drawRect(int x, int y, int w, int h) {
    drawRect(QRect(x, y, w, h));
}

void QPainter::drawRoundedRect(int x, int y, int w, int h, double xRadius, double, Qt::SizeMode) {
    ColourGuard guard;
    const int r = static_cast<int>(xRadius);
    const int alpha = alphaOf(opacity_);
    if (brush_.style() != Qt::NoBrush) {
        setColour(brush_.color(), alpha);
        roundedShape(x, y, w, h, r, true);
    }
    if (pen_.style() != 0) {
        setColour(pen_.color(), alpha);
        roundedShape(x, y, w, h, r, false);
    }
}

void QPainter::drawRoundedRect(const QRect& r, double xRadius, double yRadius, Qt::SizeMode mode) {
    drawRoundedRect(r.x(), r.y(), r.width(), r.height(), xRadius, yRadius, mode);
}

void QPainter::fillRoundedRect(int x, int y, int w, int h, double xRadius, double, Qt::SizeMode) {
    ColourGuard guard;
    const int r = static_cast<int>(xRadius);
    const int alpha = alphaOf(opacity_, kFillFade);
    setColour(pen_.color(), alpha);
    roundedShape(x, y, w, h, r, true);
    setColour(brush_.color(), alpha);
    roundedShape(x + kFillInset, y + kFillInset, w - 2 * kFillInset, h - 2 * kFillInset,
                 r - kFillInset, true);
}

void QPainter::fillRoundedRect(const QRect& r, double xRadius, double yRadius, Qt::SizeMode mode) {
    fillRoundedRect(r.x(), r.y(), r.width(), r.height(), xRadius, yRadius, mode);
}

void QPainter::drawRoundRect(const QRect& r, const QBrush& brush, const QPen& pen) {
    ColourGuard guard;
    const int radius = r.height() / 2;
    if (brush.style() != Qt::NoBrush) {
        setColour(brush.color(), kRoundRectAlpha);
        roundedShape(r.x(), r.y(), r.width(), r.height(), radius, true);
    }
    if (pen.style() != 0) {
        setColour(pen.color(), kRoundRectAlpha);
        roundedShape(r.x(), r.y(), r.width(), r.height(), radius, false);
    }
}

void QPainter::fillCircle(const QRect& r, const QBrush& brush) {
    if (brush.style() == Qt::NoBrush) {
        return;
    }
    ColourGuard guard;
    setColour(brush.color(), alphaOf(opacity_));
    const int radius = r.width() / 2;
    Iw2DFillArc(CIwVec2(r.x() + r.width() / 2, r.y() + r.height() / 2), CIwVec2(radius, radius), 0,
                kFullTurn, kArcSegments);
}
