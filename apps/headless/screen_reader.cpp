// Reading the screen from the game's globals: the widget's scene with its menu, dialogs and
// board, and the target, tool and hint managers.
#include "apps/headless/screen_reader.h"

#include <algorithm>

#include "game/app/game_widget.h"
#include "game/core/qtimer.h"
#include "game/display/scaler.h"
#include "game/host/game_host.h"
#include "game/scene/game_scene.h"
#include "game/scene/scene_private.h"
#include "game/targets/target_control.h"
#include "game/toolkit/buttons.h"
#include "game/tools/game_tool.h"
#include "game/tools/tool_set.h"
#include "game/ui/dialogs.h"
#include "game/ui/hint_control.h"
#include "game/ui/level_map.h"
#include "game/ui/map_progress.h"
#include "game/ui/menu_widget.h"

namespace {

// Presses right of this column go to the tool bar, not the board.
constexpr int kLastBoardColumn = 13;

// The widget global is null while no game is up, so callers that may run then have to check the
// result.
GameScene* runningScene() {
    return w != nullptr ? w->gameScene() : nullptr;
}

// Integer division drops the half pixel: x = 10 with width 5 gives 12.
QPoint centreOf(const QRect& rect) {
    return QPoint(rect.x() + rect.width() / 2, rect.y() + rect.height() / 2);
}

// Compares addresses, so it asks whether this very panel is in the active list.
bool isOpen(const GamePanelControl& control, const GamePanel* panel) {
    return std::find(control.activePanels.begin(), control.activePanels.end(), panel) !=
           control.activePanels.end();
}

// Leaves the result and both button points at their defaults unless one of the three dialogs is
// open, even when the scene already reports results as shown.
void readResult(const GameScene& scene, Screen* screen) {
    if (!scene.resultsShown) {
        return;
    }
    const ScenePrivate& d = *scene.d;
    const GamePanelControl& control = *d.panelControl;
    const LevelWinDialog* dialog = nullptr;
    if (isOpen(control, d.levelFailDialog.get())) {
        screen->result = Screen::Failed;
        dialog = d.levelFailDialog.get();
    } else if (isOpen(control, d.levelWinDialog.get())) {
        screen->result = Screen::Won;
        dialog = d.levelWinDialog.get();
    } else if (isOpen(control, d.gameWinDialog.get())) {
        screen->result = Screen::Won;
        dialog = d.gameWinDialog.get();
    } else {
        return;
    }
    // These rects go through the scaler first, unlike the menu buttons in readScreen, whose
    // geometry is used as it is.
    screen->firstDialogButton = centreOf(scaler->drect(dialog->firstButton->rect));
    screen->exitDialogButton = centreOf(scaler->drect(dialog->secondButton->rect));
}

void readBoardState(const GameScene& scene, Screen* screen) {
    bool still = true;
    bool full = true;
    for (int r = 0; r < scene.rows; ++r) {
        for (int c = 0; c < scene.columns; ++c) {
            // Rows are kMaxColumns apart in the array however many columns the level uses, so
            // scene.columns must not be used as the stride.
            const PlaceInfo& cell = scene.cells[r * IScene::kMaxColumns + c];
            if (!(cell.flags & FieldCell)) {
                continue;
            }
            // An empty field cell makes the board not full but does not count as movement. A board
            // can therefore be still with holes in it, while boardFull needs both. With no rows at
            // all, both come out true.
            if (cell.item == nullptr) {
                full = false;
            } else if (cell.item->state != GameItem::Idle) {
                still = false;
            }
        }
    }
    screen->boardStill = still;
    screen->boardFull = still && full;
}

bool targetsSettled() {
    // Only targets that are new or entering hold this back, so it is true for an empty list and
    // for targets in other states.
    return std::none_of(targetControl->targets.begin(), targetControl->targets.end(),
                        [](const GameTarget* target) {
                            return target->anim.state == GameTargetAnim::New ||
                                   target->anim.state == GameTargetAnim::Entering;
                        });
}

void readClock(Screen* screen) {
    const GameTool* tool = toolset->currentTool();
    // Without the clock as the current tool, clockReady stays false and clockButton keeps its
    // default.
    if (tool == nullptr || tool != toolset->tool(ToolSet::Clock)) {
        return;
    }
    // The score here is the tool set's own, not the scene's. A tool that needs 100 is ready at
    // exactly 100, provided the tool set is active and no tool is in use.
    screen->clockReady =
        ToolSet::isActive() && toolset->inUse == nullptr && tool->needed <= toolset->score;
    screen->clockButton = centreOf(tool->iconRect());
}

}  // namespace

// Builds a fresh snapshot on each call; nothing is kept from the one before. Button points are
// filled in even when their button is not on screen, so callers must look at the matching flag
// first.
Screen readScreen() {
    Screen screen;
    const GameScene* scene = runningScene();
    if (scene == nullptr) {
        // Without a scene every field keeps its default, and gameUp = false tells the caller so.
        // All the reads below depend on the scene being there.
        return screen;
    }
    screen.gameUp = true;
    screen.packLevels = scene->levelCount;
    const MenuWidget& menu = *scene->menu;
    screen.menuShown = menu.isActive();
    screen.titleMenu = menu.isActive() && menu.isIdleState() && !menu.isShowingSubWidget();
    screen.continueShown = menu.continueButton->isVisible();
    screen.startButton = centreOf(menu.startButton->geometory());
    screen.continueButton = centreOf(menu.continueButton->geometory());
    screen.dailyButton = centreOf(menu.dailyButton->geometory());
    screen.mapDailyButton = centreOf(menu.levelMap->dailyRect());
    screen.mapShown = menu.isActive() && menu.currentPage == MenuWidget::MapPage;
    if (screen.mapShown) {
        // The next level can lie beyond what the map shows: with 50 levels shown and 51 next, the
        // button of level 50 is used.
        const int next = std::min(map_progress::nextLevel(), map_progress::shownLevels());
        screen.nextLevelButton = centreOf(menu.levelMap->levelRect(next));
    }
    readResult(*scene, &screen);
    screen.hintShown = !hintControl->shown.empty();
    screen.hintQueued = !hintControl->queue.empty();
    // Four conditions together: the menu is away, the start-up flag is down, no results are shown
    // and the level has targets. acceptsMoves builds on this and adds open input and a running
    // clock.
    screen.inLevel = !menu.isActive() && !scene->startupFlag && !scene->resultsShown &&
                     !targetControl->targets.empty();
    screen.acceptsMoves = screen.inLevel && !scene->inputBlocked && scene->clockTimer->isActive();
    screen.touchPending =
        !scene->pressPoint.isNull() || !scene->dragPoint.isNull() || !scene->releasePoint.isNull();
    readBoardState(*scene, &screen);
    screen.targetsSettled = targetsSettled();
    for (const GameTarget* target : targetControl->targets) {
        // Clamped for each target, so that a surplus on one cannot hide a shortage on another: 12
        // of 10 and 5 of 8 give 0 + 3 = 3.
        screen.pointsMissing += std::max(0, target->needed - target->count);
    }
    readClock(&screen);
    const bool generatedMissing =
        scene->playKind() != GameScene::PlayKind::Pack && scene->generatedLevel() == nullptr;
    // Counts only with the menu up. A generated level has failed when the scene holds none; a pack
    // level has failed when its number is valid but the scene has no rows.
    screen.setUpFailed =
        menu.isActive() && (generatedMissing || (scene->rows == 0 && scene->levelNumber >= 1 &&
                                                 scene->levelNumber <= scene->levelCount));
    screen.level = scene->levelNumber;
    screen.timeLeft = scene->timeLeft;
    screen.score = scene->score;
    return screen;
}

const levels::GeneratedLevel* readGeneratedLevel() {
    const GameScene* scene = runningScene();
    return scene != nullptr ? scene->generatedLevel() : nullptr;
}

// A result of 0 can also mean that there is no scene.
int readDailyStars() {
    const GameScene* scene = runningScene();
    return scene != nullptr ? scene->dailyStars() : 0;
}

// Needs a running scene, which it uses without a check, so call it only when gameUp is set. Cells
// are appended row by row without gaps, so with 10 columns row 2, column 3 is at index 23, unlike
// in the scene's own array.
autoplay::Board readBoard() {
    const GameScene& scene = *runningScene();
    autoplay::Board board;
    board.rows = scene.rows;
    board.columns = scene.columns;
    for (int r = 0; r < scene.rows; ++r) {
        for (int c = 0; c < scene.columns; ++c) {
            const PlaceInfo& cell = scene.cells[r * IScene::kMaxColumns + c];
            int code = autoplay::kOutside;
            // Column 13 still belongs to the board; from 14 on a cell reads as outside even if it
            // is a field cell. The order of the tests also ensures that the item is not null
            // before its state is read.
            if (!(cell.flags & FieldCell) || c > kLastBoardColumn) {
                code = autoplay::kOutside;
            } else if (cell.item == nullptr) {
                code = autoplay::kEmpty;
            } else if (cell.item->state != GameItem::Idle) {
                code = autoplay::kBusy;
            } else {
                code = cell.item->kind;
            }
            board.codes.push_back(code);
            board.spawn.push_back((cell.flags & SpawnCell) != 0);
        }
    }
    return board;
}

// Targets that are not idle are skipped, so the list can be shorter than the level's targets and
// its indexes do not match theirs.
std::vector<autoplay::TargetNeed> readNeeds() {
    std::vector<autoplay::TargetNeed> needs;
    for (const GameTarget* target : targetControl->targets) {
        if (target->anim.state != GameTargetAnim::Idle) {
            continue;
        }
        autoplay::TargetNeed need;
        need.missing = target->needed - target->count;
        // The concrete type of the target decides the kind. One that matches none of the three
        // casts is still added, with the default kind.
        if (const auto* colour = dynamic_cast<const GameColorTarget*>(target)) {
            need.kind = autoplay::TargetNeed::Colour;
            need.colour = colour->k;
        } else if (const auto* number = dynamic_cast<const GameNumberTarget*>(target)) {
            need.kind = autoplay::TargetNeed::MinLength;
            need.minLength = number->N;
        } else if (dynamic_cast<const GameFallTarget*>(target) != nullptr) {
            need.kind = autoplay::TargetNeed::Fallers;
        }
        needs.push_back(need);
    }
    return needs;
}

// Needs a running scene and a cell inside its rows and columns, as neither is checked. The scene's
// tables give the cell's origin, and half an item is added in each direction.
QPoint cellCentre(const autoplay::Cell& cell) {
    const GameScene& scene = *runningScene();
    return QPoint(scene.columnX[cell.column] + scaler->itemWidth / 2,
                  scene.rowY[cell.row] + scaler->itemHeight / 2);
}
