// The playfield's heads-up display: the level, score and longest-chain counters with their icons,
// the time bar, the text hint line under the field, and the two background hooks, which leave
// the composed background as it is.
#include <string>

#include "game/display/game_stock.h"
#include "game/display/scaler.h"
#include "game/display/screen_layout.h"
#include "game/effects/progress_bar.h"
#include "game/scene/game_scene.h"
#include "game/scene/playfield_paint.h"
#include "game/scene/scene_private.h"

namespace {

constexpr int kOffset = 40;  // the HUD's fixed screen offset
constexpr int kBarBackground = 0;
constexpr int kBarFill = 1;
constexpr int kLevelIcon = 4;
constexpr int kScoreIcon = 5;
constexpr int kFullTime = 600;  // seconds at which the time bar is full

void drawCounter(QPainter& painter, int x, int y, int value) {
    painter.drawText(QRect(x, y, scaler->X(100), scaler->Y(20)), Qt::AlignCenter,
                     std::to_string(value));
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
    drawStockImage(painter, scaler->X(86) - kOffset, scaler->Y(390) + kOffset, kLevelIcon);
    drawStockImage(painter, scaler->X(83) + 2 - kOffset, scaler->Y(474) + kOffset, kScoreIcon);
    painter.drawPixmap(scaler->X(83) + 1 - kOffset, scaler->Y(545) + kOffset, gameStock->concrete);

    drawCounter(painter, scaler->X(64) - kOffset, scaler->Y(567) + kOffset, d->longestChain);
    drawCounter(painter, scaler->X(66) - kOffset, scaler->Y(496) + kOffset, score);
    drawCounter(painter, scaler->X(67) - kOffset, scaler->Y(420) + kOffset, levelNumber);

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
