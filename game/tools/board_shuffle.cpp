// One shuffle of the board's idle items through the global scene, drawing cells with qrand().
#include "game/tools/board_shuffle.h"

#include <utility>
#include <vector>

#include "game/board/iscene.h"
#include "game/core/random.h"

namespace {

constexpr int kSwaps = 20;
constexpr int kPopupDrift = 5;
constexpr int kPopupLifetime = 5;

// Numbers (row * 16 + col) of the cells holding an idle item, ascending.
std::vector<int> idleCells() {
    std::vector<int> cells;
    for (int number = 0; number < IScene::kMaxRows * IScene::kMaxColumns; ++number) {
        const GameItem* item = scene->cells[number].item;
        if (item != nullptr && item->state == GameItem::Idle) {
            cells.push_back(number);
        }
    }
    return cells;
}

// Draws one entry of cells at random and takes it out.
int takeRandom(std::vector<int>& cells) {
    const size_t index = static_cast<size_t>(qrand()) % cells.size();
    const int number = cells[index];
    cells.erase(cells.begin() + static_cast<long>(index));
    return number;
}

void popupAt(int number, const QPixmap& picture) {
    const int row = number / IScene::kMaxColumns;
    const int col = number % IScene::kMaxColumns;
    scene->createPixmapPopup(scene->itemColumnX[col], scene->itemRowY[row], 0, kPopupDrift, picture,
                             kPopupLifetime, false);
}

}  // namespace

bool shuffleIdleItems(const QPixmap& picture) {
    if (scene == nullptr) {
        return false;
    }
    std::vector<int> cells = idleCells();
    bool moved = false;
    for (int swap = 0; swap < kSwaps && cells.size() >= 2; ++swap) {
        const int a = takeRandom(cells);
        const int b = takeRandom(cells);
        std::swap(scene->cells[a].item, scene->cells[b].item);
        popupAt(a, picture);
        popupAt(b, picture);
        moved = true;
    }
    return moved;
}
