// The chain's link band: each link is one row of the band picture stretched from one fruit centre
// to the next and turned along the way, all sprites of one batched picture, so the band costs no
// draw call of its own. Rows follow the chain kinds 0 to 5; the joker's rainbow is the last row.
#include <algorithm>
#include <cmath>

#include "game/display/game_stock.h"
#include "game/display/scaler.h"
#include "game/media/surface.h"
#include "game/scene/game_scene.h"
#include "game/scene/playfield_paint.h"
#include "game/scene/scene_private.h"

namespace {

constexpr int kColourRows = 6;  // kinds 0 to 5; the rainbow row follows them
constexpr int kBandRows = kColourRows + 1;
constexpr double kRadiansToDegrees = 180.0 / 3.14159265358979323846;
// The link to the finger reaches at most one cell's diagonal, and only while the finger is within
// two cells of the last fruit: elsewhere the finger point is an old one.
constexpr double kFingerReach = 1.4143;
constexpr double kFingerNear = 2.0;

int bandRow(int chainKind) {
    return chainKind >= 0 && chainKind < kColourRows ? chainKind : kColourRows;
}

struct Point {
    double x;
    double y;
};

Point cellCentre(const GameScene& s, const QPoint& cell) {
    return {s.columnX[cell.x()] + 0.5 * scaler->itemWidth,
            s.rowY[cell.y()] + 0.5 * scaler->itemHeight};
}

// One row of the band from a to b, as thick as the row is tall (scaled like the board).
void drawLink(SDL_Surface* band, const SDL_Rect& row, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length < 1.0) {
        return;
    }
    SDL_Rect target;
    target.w = static_cast<uint16_t>(std::lround(length));
    target.h = static_cast<uint16_t>(std::max(1, scaler->Y(row.h)));
    target.x = static_cast<int16_t>(std::lround(0.5 * (a.x + b.x) - 0.5 * target.w));
    target.y = static_cast<int16_t>(std::lround(0.5 * (a.y + b.y) - 0.5 * target.h));
    // Turned about its centre, clockwise on screen for a positive angle (y grows downwards).
    const float angle = static_cast<float>(std::atan2(dy, dx) * kRadiansToDegrees);
    SDL_BlitSurfaceWithRotation(band, &row, nullptr, &target, angle);
}

}  // namespace

void drawChainBand(GameScene& s) {
    const std::vector<QPoint>& chain = s.d->chain;
    SDL_Surface* band = gameStock->chainBand.image();
    if (chain.empty() || band == nullptr) {
        return;
    }
    SDL_Rect row;
    row.w = static_cast<uint16_t>(band->w);
    row.h = static_cast<uint16_t>(band->h / kBandRows);
    row.y = static_cast<int16_t>(bandRow(s.d->chainKind) * row.h);
    for (size_t i = 1; i < chain.size(); ++i) {
        drawLink(band, row, cellCentre(s, chain[i - 1]), cellCentre(s, chain[i]));
    }
    const Point last = cellCentre(s, chain.back());
    const double dx = s.hoverPoint.x() - last.x;
    const double dy = s.hoverPoint.y() - last.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    const double cell = std::max(1, scaler->itemWidth);
    if (distance > kFingerNear * cell) {
        return;
    }
    const double reach = std::min(1.0, kFingerReach * cell / std::max(distance, 1.0));
    drawLink(band, row, last, {last.x + dx * reach, last.y + dy * reach});
}
