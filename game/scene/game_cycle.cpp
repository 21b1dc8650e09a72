// The game cycle that the 25 ms cycle timer drives: popups, particles, the hint and clock
// coupling, the slow step every fifth cycle (fallers, refill, falling, or the level's end), one
// latched pointer event, the removal step, item animations and the repaint. Also the move check,
// which looks for a chain of three, and the shuffle of a board that has none.
#include "engine/core/log.h"
#include "game/core/qtimer.h"
#include "game/core/saturating.h"
#include "game/core/sound_ids.h"
#include "game/core/trace.h"
#include "game/display/scaler.h"
#include "game/display/screen_layout.h"
#include "game/effects/base_item.h"
#include "game/effects/particles.h"
#include "game/effects/points_item.h"
#include "game/media/surface.h"
#include "game/rules/chain_rules.h"
#include "game/rules/cycle_rules.h"
#include "game/rules/level_rules.h"
#include "game/scene/game_scene.h"
#include "game/scene/scene_private.h"
#include "game/sound/game_sound.h"
#include "game/targets/target_control.h"
#include "game/tools/board_shuffle.h"
#include "game/tools/game_tool.h"
#include "game/tools/tool_set.h"
#include "game/ui/hint_control.h"

namespace {
constexpr int kSlowStepCycles = 5;
// Shuffles in a row after which a board still without a chain is left alone: too few items, or
// kinds that can never meet three times.
constexpr int kMaxShuffles = 20;

// The mixer's icon, which the board's own shuffle shows at the moved cells.
QPixmap mixerPicture() {
    if (const GameTool* mixer = toolset != nullptr ? toolset->tool(ToolSet::Mixer) : nullptr) {
        return mixer->pixmap;
    }
    return QPixmap();
}
}  // namespace

void GameScene::nextCycle() {
    advanceTempItems();
    if (!startupFlag && !resultsShown) {
        if (hintControl->execute() == 1) {
            if (clockTimer->isActive()) {
                clockTimer->stop();
                inputBlocked = 1;
            }
        } else if (!clockTimer->isActive()) {
            clockTimer->start();
            inputBlocked = 0;
        }
    }
    if (--cycleCountdown <= 0) {
        cycleCountdown = kSlowStepCycles;
        if (resultsShown) {
            checkMouseActions();
        } else if (rules::decideLevel(levelState()) != rules::LevelDecision::Won) {
            if (toolset->inUse != nullptr && toolset->inUse->step != 0) {
                toolset->progressCurrent();
            } else {
                checkFallingTargets();
                const bool refilled = fillEmptyFreeRows();
                const bool fell = checkFallItems();
                checkStuckBoard(!refilled && !fell);
            }
        } else {
            levelWon();
        }
    }
    checkMouseActions();
    removeScheduledItems();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            PlaceInfo& cell = place(r, c);
            cell.flags &= ~CountedMark;
            if (cell.item != nullptr) {
                cell.item->advance();
            }
        }
    }
    update(true);
}

void GameScene::advanceTempItems() {
    for (size_t i = 0; i < popups.size();) {
        if (popups[i]->advance()) {
            ++i;
        } else {
            delete popups[i];
            popups.erase(popups.begin() + static_cast<long>(i));
        }
    }
    partControl->advance();
}

void GameScene::checkFallingTargets() {
    rules::Board board = boardState();
    std::vector<rules::TargetState>& targets = targetControl->ruleStates();
    const rules::FixedList<rules::CollectedFaller> fallers =
        rules::collectFallers(board, targets.data(), static_cast<int>(targets.size()));
    for (const rules::CollectedFaller& faller : fallers) {
        const int row = faller.cell.row;
        const int column = faller.cell.column;
        score = saturatingAdd(score, rules::kFallerPoints);
        popups.push_back(new PointsItem(columnX[column] + scaler->itemWidth / 2,
                                        rowY[row] + scaler->itemHeight / 2, rules::kFallerPoints));
        targetControl->fill(faller.target, rules::kFallerPoints);
        toolset->addScore(rules::kFallerPoints);
        PlaceInfo& cell = place(row, column);
        cell.flags |= CountedMark;
        cell.item->scheduleDeath();
        traceEvent("faller", {traceNumber("score", score)});
    }
}

bool GameScene::checkFallItems() {
    rules::Board board = boardState();
    const rules::FixedList<rules::Fall> falls = rules::fallStep(board);
    for (const rules::Fall& fall : falls) {
        PlaceInfo& source = place(fall.from.row, fall.from.column);
        PlaceInfo& target = place(fall.to.row, fall.to.column);
        target.item = source.item;
        source.item = nullptr;
        target.item->fall(fall.dx, 1);
    }
    return !falls.empty();
}

bool GameScene::checkAvailableMoves() {
    rules::Cell found[3];
    if (!rules::findChainOfThree(boardState(), found)) {
        moveCell1 = moveCell2 = moveCell3 = QPoint(-1, -1);
        return false;
    }
    moveCell1 = QPoint(found[0].column, found[0].row);
    moveCell2 = QPoint(found[1].column, found[1].row);
    moveCell3 = QPoint(found[2].column, found[2].row);
    return true;
}

void GameScene::checkStuckBoard(bool settled) {
    if (!settled) {
        // A changed board earns a fresh run of shuffles; a shown chain follows the items.
        shuffleTries = 0;
        if (moveVisible) {
            checkAvailableMoves();
        }
        return;
    }
    if (startupFlag || !d->chain.empty()) {
        return;
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const GameItem* item = place(r, c).item;
            if (item != nullptr && item->state != GameItem::Idle) {
                return;
            }
        }
    }
    if (checkAvailableMoves()) {
        shuffleTries = 0;
        return;
    }
    if (shuffleTries >= kMaxShuffles) {
        return;
    }
    if (shuffleIdleItems(mixerPicture())) {
        ++shuffleTries;
        sndEngine->playSound(sound_id::kMixer);
        traceEvent("shuffle", {traceNumber("try", shuffleTries)});
    } else {
        shuffleTries = kMaxShuffles;
    }
    if (shuffleTries >= kMaxShuffles) {
        engine::logPrintf(engine::LogPriority::Warn, "tag",
                          "No chain on the board after %d shuffles; leaving it as it is",
                          shuffleTries);
    }
}

void GameScene::restartMoveCheck() {
    moveVisible = 0;
    shuffleTries = 0;
    moveCheckTimer->elapsed = 0;
    moveCheckTimer->start();
}

void GameScene::update(bool /*flag*/) {
    QPainter painter;
    const ScreenRepaint repaint;
    drawBackground(&painter, QRect());
}
