// The possible-move highlight: a pulsing outline around the two cells the move check found. The
// outline and fill colours are drawn at random and drawn anew each time the pulse has faded out.
#include "game/board/game_scene.h"
#include "game/core/random.h"
#include "game/display/scaler.h"

namespace {

const Qt::GlobalColor kHighlightColours[] = {Qt::blue,   Qt::yellow, Qt::red,    Qt::green,
                                             Qt::yellow, Qt::cyan,   Qt::magenta};
constexpr int kHighlightColourCount = 7;

bool coloursChosen = false;
int outlineColour = 0;
int fillColour = 0;

void chooseColours() {
    outlineColour = qrand() % kHighlightColourCount;
    fillColour = qrand() % kHighlightColourCount;
}

}  // namespace

void GameScene::drawMoveHighlight(QPainter& painter) {
    if (!moveVisible || moveCell1.x() < 0 || moveCell2.x() < 0) {
        return;
    }
    if (!coloursChosen) {
        coloursChosen = true;
        chooseColours();
    }
    painter.setPen(QPen(QColor(kHighlightColours[outlineColour]), 4.0));
    painter.setBrush(QColor(kHighlightColours[fillColour]));
    painter.setOpacity(moveOpacity);
    moveOpacity += moveStep;
    if (moveOpacity >= 0.5 || moveOpacity <= 0.0) {
        const bool fadedOut = moveStep < 0;
        moveStep = -moveStep;
        if (fadedOut) {
            chooseColours();
        }
    }
    for (const QPoint& cell : {moveCell1, moveCell2}) {
        painter.drawRoundedRect(columnX[cell.x()] + 1, rowY[cell.y()] + 1, scaler->itemWidth - 2,
                                scaler->itemHeight - 2, 5.0, 5.0);
    }
}
