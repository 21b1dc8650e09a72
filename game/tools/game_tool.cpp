// What every tool shares: the icon and its place, drawing with the blink of the tool in use, the
// activation burst, and the board helpers the effects are built from.
#include "game/tools/game_tool.h"

#include "game/board/iscene.h"
#include "game/display/resource_path.h"
#include "game/display/scaler.h"
#include "game/display/screen_layout.h"
#include "game/effects/base_item.h"
#include "game/sound/game_sound.h"
#include "game/toolkit/painter.h"
#include "game/tools/tool_set.h"

// Supplies the default tool, whose click and highlight methods return 0 until a subclass overrides
// them, and the pieces effects are made of. An effect picks cells with isEligible or
// eligibleCells, marks them with popupAt and ends in finishStep, which hides the icon until it is
// shown again. Painting also drives the blink: stage is shared by all tools and moves once per
// paint of the current tool while it is in use.
int GameTool::stage = 20;

namespace {

constexpr int kIconSize = 48;
constexpr int kActivationLifetime = 20;

int iconWidth() {
    return int(kIconSize * scaler->xScale);
}

int iconHeight() {
    return int(kIconSize * scaler->yScale);
}

}  // namespace

GameTool::GameTool(int x, int y, int needed, std::string const& name)
    : QObject(nullptr), pos(x, y), needed(needed) {
    pixmap = QPixmap(gameResourcePath + "/tools/" + name + ".png");
    pixmap = pixmap.scaled(iconWidth(), iconHeight());
}

GameTool::~GameTool() {
    delete info;
}

int GameTool::type() const {
    return 0;
}

std::string GameTool::hint() const {
    return std::string();
}

int GameTool::checkItemClick(int, int) {
    return 0;
}

int GameTool::checkItemState(int, int) {
    return 0;
}

int GameTool::checkToolClick() {
    return 0;
}

// Uses the same width and height as the constructor's scaling, so the touch area matches the drawn
// icon.
QRect GameTool::iconRect() const {
    return QRect(pos.x(), pos.y(), iconWidth(), iconHeight());
}

void GameTool::describe(const char* title, const char* description) {
    // Copies the icon, so the base constructor must have loaded it; each concrete tool calls this
    // once, from its own constructor.
    info = new BonusInfo(1000, pixmap, tr(title), tr(description));
}

void GameTool::animateActivation() {
    // Set before the scene check, so the icon appears even when there is no scene to hold the
    // popups.
    visible = true;
    if (!scene) {
        return;
    }
    static const int kDrift[4][2] = {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}};
    for (const auto& drift : kDrift) {
        scene->createPixmapPopup(pos.x(), pos.y(), drift[0], drift[1], pixmap, kActivationLifetime,
                                 false);
        // Drawn where the tool's icon is, in the tool bar.
        scene->popups.back()->part = LayoutPart::ToolBar;
    }
}

void GameTool::advanceAndPaint(QPainter& painter, int score) {
    if (!current) {
        return;
    }
    painter.setOpacity(needed > score ? 0.5 : 1.0);
    if (set != nullptr && set->inUse == this) {
        painter.setOpacity(stage * 0.05);
        // Opacity falls from 1.0 at stage 20 to 0.05 at stage 1, then wraps to 20. This replaces
        // the score-based opacity set above.
        stage = stage > 1 ? stage - 1 : 20;
    }
    if (visible) {
        painter.drawPixmap(pos, pixmap);
    }
}

void GameTool::finishStep(int sound) {
    if (sndEngine) {
        sndEngine->playSound(sound);
    }
    if (set != nullptr) {
        set->showCountBar();
    }
    hide();
}

void GameTool::popupAt(int row, int col, int dx, int dy, int lifetime) {
    // Uses scene and the cell indexes unchecked, so callers pass cells that isEligible has
    // accepted.
    scene->createPixmapPopup(scene->itemColumnX[col], scene->itemRowY[row], dx, dy, pixmap,
                             lifetime, false);
}

bool GameTool::isEligible(int row, int col) {
    // The order matters: place is reached only with a scene and a cell inside the grid.
    if (!scene || !IScene::inGrid(row, col)) {
        return false;
    }
    const GameItem* item = scene->place(row, col).item;
    return item != nullptr && item->state == GameItem::Idle;
}

bool GameTool::isFieldCell(int row, int col) {
    return scene && IScene::inGrid(row, col) && (scene->place(row, col).flags & FieldCell) != 0;
}

std::vector<int> GameTool::eligibleCells() {
    std::vector<int> cells;
    for (int number = 0; number < IScene::kMaxRows * IScene::kMaxColumns; ++number) {
        // Turns the number back into a cell: 35 is row 2, column 3.
        if (isEligible(number / IScene::kMaxColumns, number % IScene::kMaxColumns)) {
            cells.push_back(number);
        }
    }
    return cells;
}
