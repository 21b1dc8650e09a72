// The playfield's heads-up display: the clock (m:ss) under the time bar, the level ("Level 7"),
// score and longest-chain counters, the time bar, the text hint line under the field, and the
// two background hooks, which leave the composed background as it is.
#include <cstdio>
#include <string>

#include "game/display/game_stock.h"
#include "game/display/scaler.h"
#include "game/display/screen_layout.h"
#include "game/effects/progress_bar.h"
#include "game/media/text.h"
#include "game/scene/game_scene.h"
#include "game/scene/playfield_paint.h"
#include "game/scene/scene_private.h"

namespace {

constexpr int kOffset = 40;  // the HUD's fixed screen offset
constexpr int kBarBackground = 0;
constexpr int kBarFill = 1;
constexpr int kScoreIcon = 5;
constexpr int kFullTime = 600;  // seconds at which the time bar is full
// The clock and the level's name, one line each at the top of the counters, the clock right
// under the time bar; the clock turns amber when little time is left.
const QRect kClockLine(24, 428, 103, 24);
const QRect kLevelLine(24, 456, 103, 24);
constexpr int kLowTime = 60;
constexpr int kAlignCentre = 0;  // the label pool centres on any code but 1 and 2
constexpr int kTextSize = 21;    // not read by the label pool

void drawCounter(QPainter& painter, int x, int y, int value) {
    painter.drawText(QRect(x, y, scaler->X(100), scaler->Y(20)), Qt::AlignCenter,
                     std::to_string(value));
}

std::string clockText(int seconds) {
    const int left = seconds < 0 ? 0 : seconds;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", left / 60, left % 60);
    return text;
}

void drawLine(QRect const& design, std::string const& text, SDL_Color colour) {
    const QRect box = scaler->drect(design);
    SDL_DrawString(box.x(), box.y(), box.width(), box.height(), text.c_str(), kAlignCentre,
                   kAlignCentre, kTextSize, colour);
}

// The fill empties from the top as the clock runs down; nothing once it has run out.
void drawTimeBar(QPainter& painter, int timeLeft) {
    const int x = scaler->X(106) - kOffset;
    const int y = scaler->Y(75) + kOffset;
    drawStockImage(painter, x, y, kBarBackground);
    const QPixmap* fill = gameStock->getImage(kBarFill);
    if (timeLeft < 1 || fill == nullptr) {
        return;
    }
    const int h = fill->height();
    int k = static_cast<int>(static_cast<float>(h) * static_cast<float>(kFullTime - timeLeft) /
                             static_cast<float>(kFullTime));
    if (k < 0) {
        k = 0;
    }
    painter.drawPixmap(QPoint(x, y + k), *fill, QRect(0, k, fill->width(), h - k));
}

}  // namespace

void drawStockImage(QPainter& painter, int x, int y, int id) {
    const QPixmap* pixmap = gameStock->getImage(id);
    if (pixmap != nullptr) {
        painter.drawPixmap(x, y, *pixmap);
    }
}

void GameScene::updateCounters(QPainter& painter) {
    painter.setPen(QPen(QColor(Qt::white), 1.0));
    painter.setOpacity(1.0);

    useLayoutPart(LayoutPart::Counters);
    SDL_Color clock;
    clock.r = 255;
    clock.g = timeLeft <= kLowTime ? 170 : 255;
    clock.b = timeLeft <= kLowTime ? 60 : 255;
    drawLine(kClockLine, clockText(timeLeft), clock);
    SDL_Color white;
    white.r = white.g = white.b = 255;
    drawLine(kLevelLine, levelName(), white);
    drawStockImage(painter, scaler->X(83) + 2 - kOffset, scaler->Y(474) + kOffset, kScoreIcon);
    painter.drawPixmap(scaler->X(83) + 1 - kOffset, scaler->Y(545) + kOffset, gameStock->concrete);

    drawCounter(painter, scaler->X(64) - kOffset, scaler->Y(567) + kOffset, d->longestChain);
    drawCounter(painter, scaler->X(66) - kOffset, scaler->Y(496) + kOffset, score);

    d->timeBar->setValue(timeLeft);
    useLayoutPart(LayoutPart::ClockBar);
    d->timeBar->paint(painter);
    useLayoutPart(LayoutPart::TimeBar);
    drawTimeBar(painter, timeLeft);
}

void IScene::drawTextHint(QPainter& painter) {
    painter.setOpacity(1.0);
    painter.setPen(QPen(QColor(Qt::yellow), 1.0));
    painter.drawText(QRect(0, scaler->Y(675), scaler->width, scaler->Y(30)), Qt::AlignCenter,
                     textHint);
}

void GameScene::drawConcretesOnBackground() {}

void GameScene::drawHUDonBackground() {}
