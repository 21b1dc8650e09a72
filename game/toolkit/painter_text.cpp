// QPainter's text drawing: the point and box forms, the alignment flags and the core that hands
// the string to the label pool, always in white.
#include "game/media/text.h"
#include "game/toolkit/painter.h"

namespace {

// The box the point forms centre their text in.
constexpr int kPointBoxWidth = 400;
constexpr int kPointBoxHeight = 30;
// Passed on as the size argument, which the label pool does not read.
constexpr int kTextSize = 12;

// The painter's codes (0 left or top, 1 centre, 2 right or bottom) in the label pool's
// (1 left or top, 2 right or bottom, anything else centre).
int labelAlignment(int code) {
    switch (code) {
        case 0:
            return 1;
        case 2:
            return 2;
        default:
            return 0;
    }
}

// The painter's horizontal code for flags: left wins over right, centre otherwise.
int horizontalOf(int flags) {
    if (flags & Qt::AlignLeft) {
        return 0;
    }
    return (flags & Qt::AlignRight) ? 2 : 1;
}

// The painter's vertical code for flags: top wins over bottom, centre otherwise.
int verticalOf(int flags) {
    if (flags & Qt::AlignTop) {
        return 0;
    }
    return (flags & Qt::AlignBottom) ? 2 : 1;
}

}  // namespace

void QPainter::drawText(int x, int y, const char* text) {
    drawTextCore(text, QPoint(x, y), QSize(kPointBoxWidth, kPointBoxHeight), 1, 1);
}

void QPainter::drawText(int x, int y, int w, int h, int flags, const char* text, QRect*) {
    drawTextCore(text, QPoint(x, y), QSize(w, h), horizontalOf(flags), verticalOf(flags));
}

void QPainter::drawText(const QRect& r, int flags, const char* text, QRect* bounding) {
    drawText(r.x(), r.y(), r.width(), r.height(), flags, text, bounding);
}

void QPainter::drawTextCore(const char* text, const QPoint& pos, const QSize& box, int horizontal,
                            int vertical) {
    SDL_Color white;
    white.r = white.g = white.b = 255;
    SDL_DrawString(pos.x(), pos.y(), box.width(), box.height(), text, labelAlignment(horizontal),
                   labelAlignment(vertical), kTextSize, white);
}
