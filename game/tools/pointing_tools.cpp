// The tools pointed at a board cell: the item killer removes one item, the explosion the 3 x 3
// region around it, the row blaster sweeps its row two columns per slow game step, and the twin
// blaster removes every idle item of the touched kind. Each also says which cells to outline
// while the finger hovers.
#include <algorithm>
#include <cstdlib>

#include "game/board/iscene.h"
#include "game/core/sound_ids.h"
#include "game/tools/game_tool.h"
#include "game/tools/tool_set.h"

namespace {

// The last column the row blaster's sweep starts a step at.
constexpr int kLastSweepStep = 15;

// The highlight of a cell inside a tool's reach: green over an idle item, red over an empty or
// busy field cell.
int reachState(bool eligible, bool field) {
    if (eligible) {
        return 2;
    }
    return field ? 1 : 0;
}

}  // namespace

HammerTool::HammerTool(int x, int y, int needed) : GameTool(x, y, needed, "star") {
    describe("Item Killer", "Destroys an item at a certain position");
}

int HammerTool::checkItemClick(int row, int col) {
    if (!isEligible(row, col)) {
        return 0;
    }
    scene->removeAndCountItem(row, col);
    popupAt(row, col, 0, 5, 5);
    popupAt(row, col, 0, -5, 5);
    finishStep(sound_id::kHammer);
    return 1;
}

int HammerTool::checkItemState(int row, int col) {
    if (row != set->hoverRow || col != set->hoverCol) {
        return 0;
    }
    return reachState(isEligible(row, col), isFieldCell(row, col));
}

BombTool::BombTool(int x, int y, int needed) : GameTool(x, y, needed, "bomb") {
    describe("Explosion", "Explodes a region of 9 cells");
}

int BombTool::checkItemClick(int row, int col) {
    if (!isEligible(row, col)) {
        return 0;
    }
    const int firstRow = std::max(row - 1, 0);
    const int lastRow = std::min(row + 1, scene->rows - 1);
    const int firstCol = std::max(col - 1, 0);
    const int lastCol = std::min(col + 1, scene->columns - 1);
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstCol; c <= lastCol; ++c) {
            if (!isEligible(r, c)) {
                continue;
            }
            scene->removeAndCountItem(r, c);
            popupAt(r, c, (c - firstCol - 1) * 5, (r - firstRow - 1) * 5, 20);
        }
    }
    finishStep(sound_id::kBomb);
    return 1;
}

int BombTool::checkItemState(int row, int col) {
    const int hoverRow = set->hoverRow;
    const int hoverCol = set->hoverCol;
    if (!isFieldCell(hoverRow, hoverCol) || std::abs(row - hoverRow) > 1 ||
        std::abs(col - hoverCol) > 1) {
        return 0;
    }
    return reachState(isEligible(row, col), isFieldCell(row, col));
}

ThunderTool::ThunderTool(int x, int y, int needed) : GameTool(x, y, needed, "cross") {
    describe("Row Blaster", "Removes all the items in a row");
}

int ThunderTool::checkItemClick(int touchedRow, int col) {
    if (!isEligible(touchedRow, col)) {
        return 0;
    }
    row = touchedRow;
    step = 1;
    return 1;
}

int ThunderTool::checkToolClick() {
    if (step > kLastSweepStep) {
        step = 0;
        return 0;
    }
    int drift = 5;
    for (int col = step - 1; col <= step; ++col) {
        if (isEligible(row, col)) {
            scene->removeAndCountItem(row, col);
            popupAt(row, col, 0, drift, 10);
        }
        drift = -drift;
    }
    finishStep(sound_id::kRow);
    step += 2;
    return 1;
}

int ThunderTool::checkItemState(int cellRow, int col) {
    const int hoverRow = set->hoverRow;
    const int hoverCol = set->hoverCol;
    if (!isFieldCell(hoverRow, hoverCol) || cellRow != hoverRow) {
        return 0;
    }
    if (isEligible(cellRow, col)) {
        return isEligible(hoverRow, hoverCol) ? 2 : 1;
    }
    return isFieldCell(cellRow, col) ? 1 : 0;
}

TwinTool::TwinTool(int x, int y, int needed) : GameTool(x, y, needed, "twins") {
    describe("Twin Blaster", "Removes all the identical items from the field");
}

int TwinTool::checkItemClick(int row, int col) {
    if (!isEligible(row, col)) {
        return 0;
    }
    const int kind = scene->place(row, col).item->kind;
    for (int r = 0; r < scene->rows; ++r) {
        for (int c = 0; c < scene->columns; ++c) {
            if (isEligible(r, c) && scene->place(r, c).item->kind == kind) {
                scene->removeAndCountItem(r, c);
                popupAt(r, c, 0, 5, 20);
                popupAt(r, c, 0, -5, 20);
            }
        }
    }
    finishStep(sound_id::kTwin);
    return 1;
}

int TwinTool::checkItemState(int row, int col) {
    const int hoverRow = set->hoverRow;
    const int hoverCol = set->hoverCol;
    if (!isEligible(row, col) || !isEligible(hoverRow, hoverCol)) {
        return 0;
    }
    return scene->place(row, col).item->kind == scene->place(hoverRow, hoverCol).item->kind ? 2 : 0;
}
