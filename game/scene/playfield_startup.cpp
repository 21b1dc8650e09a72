// The level start-up reveal: the field appears row by row, four columns a frame, while the items
// of the revealed rows slide in from a horizontal spread toward their places. Its last frame
// enters the level.
#include "game/scene/game_scene.h"

namespace {

constexpr int kColumnsPerFrame = 4;
constexpr int kSpreadPixels = 4;  // offset per unit of spread and column from the centre

// Fixed at the first reveal of the process, from the size of the field revealed then; later
// levels reuse them.
bool startupMeasured = false;
int startupSpread = 0;
int startupSpreadStart = 0;
int startupCentreColumn = 0;

}  // namespace

void GameScene::drawLevelStartup(QPainter& painter) {
    if (!startupMeasured) {
        startupMeasured = true;
        startupSpreadStart = columns * rows / 4;
        startupSpread = startupSpreadStart;
        startupCentreColumn = columns / 2 - 1;
    }

    for (int r = 0; r < rows && r <= startupRowProgress; ++r) {
        const int revealedColumns = r < startupRowProgress ? columns : startupColumnProgress;
        for (int c = 0; c < columns && c < revealedColumns; ++c) {
            const PlaceInfo& cell = place(r, c);
            if ((cell.flags & FieldCell) && cell.item != nullptr) {
                const int slide = kSpreadPixels * startupSpread * (c - startupCentreColumn);
                cell.item->draw(painter, itemColumnX[c] + slide, itemRowY[r]);
            }
        }
    }

    if (startupSpread > 0) {
        --startupSpread;
    }
    startupColumnProgress += kColumnsPerFrame;
    if (startupColumnProgress >= columns) {
        startupColumnProgress = 0;
        ++startupRowProgress;
        if (startupRowProgress >= rows) {
            startupRowProgress = 0;
            startupSpread = startupSpreadStart;
            drawConcretesOnBackground();
            enterLevel();
        }
    }
}
