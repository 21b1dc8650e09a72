/*
 * Each helper builds a mouse event at a cell's centre and hands it to the scene's handler, which
 * only latches it; checkMouseActions then acts on it. pressCell and dragCell do both steps, while
 * dragAlongRow latches and relies on its callback to run the handling before the next event comes.
 */
#include "tests/game/scene/scene_input.h"

#include "game/board/qgraphics_scene.h"
#include "game/scene/game_scene.h"

QPoint cellCentreOf(const GameScene& scene, int row, int column) {
    // 28 is half of the 56-pixel cell.
    return QPoint(scene.columnX[column] + 28, scene.rowY[row] + 28);
}

namespace {

void latchPress(GameScene& scene, int row, int column) {
    QGraphicsSceneMouseEvent event(cellCentreOf(scene, row, column));
    scene.mousePressEvent(&event);
}

void latchDrag(GameScene& scene, int row, int column) {
    QGraphicsSceneMouseEvent event(cellCentreOf(scene, row, column));
    scene.mouseMoveEvent(&event);
}

}  // namespace

void pressCell(GameScene& scene, int row, int column) {
    latchPress(scene, row, column);
    scene.checkMouseActions();
}

void dragCell(GameScene& scene, int row, int column) {
    latchDrag(scene, row, column);
    scene.checkMouseActions();
}

void releasePointer(GameScene& scene) {
    QGraphicsSceneMouseEvent event(QPoint(1, 1));
    scene.mouseReleaseEvent(&event);
    scene.checkMouseActions();
}

void dragAlongRow(GameScene& scene, int row, int first, int last,
                  const std::function<void()>& frame) {
    latchPress(scene, row, first);
    frame();
    // The press already covered first, so when last equals first no drag is sent.
    for (int column = first + 1; column <= last; ++column) {
        latchDrag(scene, row, column);
        frame();
    }
}
