// QPainter's pixmap drawing: the overloads, the opacity rule of drawPixmapWithOpacity and the core
// that turns logical pixmap coordinates into a texture-region blit.
#include <limits>

#include "engine/core/sprite.h"
#include "game/media/iw2d.h"
#include "game/media/surface.h"
#include "game/toolkit/painter.h"

namespace {

// The window the top-left corner of a picture must lie in for it to be drawn at all.
constexpr int kMinVisibleX = -15;
constexpr int kMaxVisibleX = 1099;
constexpr int kMinVisibleY = -99;
constexpr int kMaxVisibleY = 799;

// Below this the painter's opacity is applied to a sprite.
constexpr double kOpaqueThreshold = 0.99;

// Truncates toward zero; values outside int (and NaN, from a pixmap of logical size 0) become 0
// instead of undefined behaviour.
int truncated(double v) {
    if (!(v > static_cast<double>(std::numeric_limits<int>::min()) - 1.0 &&
          v < static_cast<double>(std::numeric_limits<int>::max()) + 1.0)) {
        return 0;
    }
    return static_cast<int>(v);
}

bool isDrawnAt(int x, int y) {
    return x >= kMinVisibleX && x <= kMaxVisibleX && y >= kMinVisibleY && y <= kMaxVisibleY;
}

}  // namespace

void QPainter::drawPixmap(const QRect& target, const QPixmap& pixmap) {
    const QSize size = target.size();
    drawPixmapCore(pixmap, target.topLeft(), &size, nullptr, nullptr);
}

void QPainter::drawPixmap(int x, int y, const QPixmap& pixmap) {
    drawPixmapCore(pixmap, QPoint(x, y), nullptr, nullptr, nullptr);
}

void QPainter::drawPixmap(const QPoint& p, const QPixmap& pixmap) {
    drawPixmapCore(pixmap, p, nullptr, nullptr, nullptr);
}

void QPainter::drawPixmap(int x, int y, const QPixmap& pixmap, int sx, int sy, int sw, int sh) {
    const QSize size(pixmap.width() - sx + sw, pixmap.height() - sy + sh);
    const QPoint source(sx, sy);
    drawPixmapCore(pixmap, QPoint(x, y), &size, &source, &size);
}

void QPainter::drawPixmap(const QPoint& p, const QPixmap& pixmap, const QRect& s) {
    const QSize size = s.size();
    const QPoint source = s.topLeft();
    drawPixmapCore(pixmap, p, &size, &source, &size);
}

void QPainter::drawPixmapWithOpacity(int x, int y, const QPixmap& pixmap) {
    SDL_Surface* surface = pixmap.image();
    if (opacity_ < kOpaqueThreshold && surface && surface->sprite) {
        // The opacity lands on the sprite the surface's previous blit chose.
        surface->sprite->setOpacity(static_cast<uint8_t>(truncated(opacity_ * 255)));
    }
    drawPixmap(x, y, pixmap);
}

void QPainter::drawPixmapsAsQuads(const std::vector<PixmapQuad>& quads) {
    // Refilled at every call: once grown to a burst, it allocates no more.
    static auto* blits = new std::vector<QuadBlit>;
    blits->clear();
    for (const PixmapQuad& quad : quads) {
        SDL_Surface* surface = quad.pixmap->image();
        if (!surface) {
            continue;
        }
        // Filled in place, as a record built aside and copied in would stall its read.
        QuadBlit& blit = blits->emplace_back();
        blit.src = surface;
        if (quad.opacity < kOpaqueThreshold) {
            blit.lastOpacity = static_cast<uint8_t>(truncated(quad.opacity * 255));
        }
        blit.shown = isDrawnAt(quad.x, quad.y);
        blit.place = SDL_Rect{static_cast<int16_t>(quad.x), static_cast<int16_t>(quad.y),
                              static_cast<uint16_t>(quad.pixmap->width()),
                              static_cast<uint16_t>(quad.pixmap->height())};
    }
    if (!quads.empty()) {
        opacity_ = quads.back().opacity;
    }
    SDL_BlitQuads(*blits);
}

void QPainter::drawPixmapCore(const QPixmap& pixmap, const QPoint& pos, const QSize* size,
                              const QPoint* sourcePos, const QSize* sourceSize) {
    SDL_Surface* surface = pixmap.image();
    if (!surface) {
        return;
    }
    const float xRatio = static_cast<float>(surface->w) / static_cast<float>(pixmap.width());
    const float yRatio = static_cast<float>(surface->h) / static_cast<float>(pixmap.height());
    const QSize drawn = size ? *size : pixmap.size();
    CIwVec2 texelPos(0, 0);
    if (sourcePos) {
        texelPos = CIwVec2(truncated(sourcePos->x() * xRatio), truncated(sourcePos->y() * yRatio));
    }
    CIwVec2 texelSize(surface->w, surface->h);
    if (sourceSize) {
        texelSize = CIwVec2(truncated(sourceSize->width() * xRatio),
                            truncated(sourceSize->height() * yRatio));
    }
    const int x = pos.x();
    const int y = pos.y();
    if (!isDrawnAt(x, y)) {
        return;
    }
    Iw2DDrawImageRegion(surface, CIwVec2(x, y), CIwVec2(drawn.width(), drawn.height()), texelPos,
                        texelSize);
}
