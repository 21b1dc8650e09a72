#include "tests/game/scene/scene_input.h"

#include "game/board/qgraphics_scene.h"
#include "game/scene/game_scene.h"

QPoint cellCentreOf(const GameScene& scene, int row, int column) {
    return QPoint(scene.columnX[column] + 28, scene.rowY[row] + 28);
}

void pressCell(GameScene& scene, int row, int column) {
    QGraphicsSceneMouseEvent event(cellCentreOf(scene, row, column));
    scene.mousePressEvent(&event);
    scene.checkMouseActions();
}

void dragCell(GameScene& scene, int row, int column) {
    QGraphicsSceneMouseEvent event(cellCentreOf(scene, row, column));
    scene.mouseMoveEvent(&event);
    scene.checkMouseActions();
}

void releasePointer(GameScene& scene) {
    QGraphicsSceneMouseEvent event(QPoint(1, 1));
    scene.mouseReleaseEvent(&event);
    scene.checkMouseActions();
}
