// The possible-move highlight: the selection mark over the three cells of the chain the move
// check found. It fades in over the game's cycles and then holds at its brightest until the board
// changes: a steady mark is as easy to find as a pulsing one, and a board the player is studying
// keeps still (an endless pulse would redraw the whole screen 40 times a second). Under the pause
// veil it holds still like the rest of the board.
#include <algorithm>

#include "game/core/qtimer.h"
#include "game/display/game_stock.h"
#include "game/scene/game_scene.h"
#include "game/scene/scene_private.h"

namespace {

constexpr int kSelectionImage = 11;
constexpr double kBrightest = 0.9;
// Twice the move check's step per cycle: the mark fades in within about half a second (23
// frames), the only frames an idle board draws for it.
constexpr double kFadeInSpeed = 2.0;

}  // namespace

void GameScene::drawMoveHighlight(QPainter& painter) {
    // A chain under the player's finger has its own marks; the hint would only cover them.
    if (!moveVisible || resultsShown || !d->chain.empty()) {
        return;
    }
    const QPixmap* mark = gameStock != nullptr ? gameStock->getImage(kSelectionImage) : nullptr;
    const QPoint cells[] = {moveCell1, moveCell2, moveCell3};
    if (mark == nullptr) {
        return;
    }
    for (const QPoint& cell : cells) {
        if (cell.x() < 0 || cell.y() < 0) {
            return;
        }
    }
    painter.setOpacity(moveOpacity);
    // The pause menu repaints the board too, with the cycle stopped.
    if (cycleTimer->isActive()) {
        moveOpacity = std::min(kBrightest, moveOpacity + kFadeInSpeed * moveStep);
    }
    for (const QPoint& cell : cells) {
        painter.drawPixmapWithOpacity(columnX[cell.x()], rowY[cell.y()], *mark);
    }
    painter.setOpacity(1.0);
}
