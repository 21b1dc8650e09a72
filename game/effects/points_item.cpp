// Points popups: one sprite of the stock's character strip per character, centred on a point that
// rises a pixel a tick; fully opaque for the first half of the life, then fading out.
#include "game/effects/points_item.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/display/game_stock.h"
#include "game/display/scaler.h"
#include "game/media/surface.h"

namespace {

// The strip's cells, in design pixels: "+" then "0" to "9".
constexpr int kCellWidth = 20;
constexpr int kCellHeight = 32;
// Characters stand closer than their cells: the outlines touch.
constexpr int kAdvance = 15;
constexpr int kFadeTicks = PointsItem::kLifetime / 2;

int cellOf(char c) {
    return c == '+' ? 0 : 1 + (c - '0');
}

}  // namespace

PointsItem::PointsItem(int centreX, int centreY, int points)
    : BaseItem(1.0, kLifetime), centreX(centreX), centreY(centreY) {
    std::snprintf(text, sizeof text, "+%d", std::max(0, points));
}

bool PointsItem::advance() {
    if (!age()) {
        return false;
    }
    centreY -= kRise;
    opacity = std::min(1.0, static_cast<double>(lifetime) / kFadeTicks);
    return true;
}

void PointsItem::paint(QPainter& painter) {
    usePart();
    const QPixmap& strip = gameStock->pointDigits;
    SDL_Surface* surface = strip.image();
    if (surface == nullptr) {
        return;
    }
    const int length = static_cast<int>(std::strlen(text));
    const int cellW = scaler->X(kCellWidth);
    const int cellH = scaler->Y(kCellHeight);
    const int advance = scaler->X(kAdvance);
    int x = centreX - (advance * (length - 1) + cellW) / 2;
    const int y = centreY - cellH / 2;
    // The strip's opacity override reaches exactly the sprites of these blits.
    surface->flags = static_cast<uint32_t>(std::clamp(opacity, 0.0, 1.0) * 255.0);
    for (int i = 0; i < length; ++i, x += advance) {
        painter.drawPixmap(QPoint(x, y), strip, QRect(cellOf(text[i]) * cellW, 0, cellW, cellH));
    }
    surface->flags = kNoOpacityOverride;
}
