// The possible-move highlight: the selection mark pulsing over the three cells of the chain the
// move check found. The pulse advances once per repaint and turns at its faint and bright ends.
#include "game/display/game_stock.h"
#include "game/scene/game_scene.h"
#include "game/scene/scene_private.h"

namespace {

constexpr int kSelectionImage = 11;
constexpr double kBrightest = 0.9;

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
    moveOpacity += moveStep;
    if (moveOpacity >= kBrightest || moveOpacity <= 0.0) {
        moveStep = -moveStep;
    }
    for (const QPoint& cell : cells) {
        painter.drawPixmapWithOpacity(columnX[cell.x()], rowY[cell.y()], *mark);
    }
    painter.setOpacity(1.0);
}
