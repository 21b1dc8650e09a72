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
#include "game/effects/base_item.h"
#include "game/effects/particles.h"
#include "game/effects/points_item.h"
#include "game/media/surface.h"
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
constexpr int kFallerPoints = 10;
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
        } else if (!targetControl->targets.empty()) {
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
    if (rows < 2) {
        return;
    }
    const int bottom = rows - 2;
    for (int c = 0; c < columns; ++c) {
        PlaceInfo& cell = place(bottom, c);
        if (cell.item == nullptr || cell.item->kind != GameItem::Faller) {
            continue;
        }
        score = saturatingAdd(score, kFallerPoints);
        popups.push_back(new PointsItem(columnX[c] + scaler->itemWidth / 2,
                                        rowY[bottom] + scaler->itemHeight / 2, kFallerPoints));
        targetControl->checkChain(1, GameItem::Faller, kFallerPoints);
        toolset->addScore(kFallerPoints);
        cell.flags |= CountedMark;
        cell.item->scheduleDeath();
        traceEvent("faller", {traceNumber("score", score)});
    }
}

bool GameScene::checkFallItems() {
    if (rows < 2) {
        return false;
    }
    auto idleAt = [this](int row, int column) {
        const GameItem* item = place(row, column).item;
        return item != nullptr && item->state == GameItem::Idle;
    };
    bool moved = false;
    for (int dest = rows - 1; dest >= 1; --dest) {
        const int src = dest - 1;
        for (int c = 0; c < columns; ++c) {
            PlaceInfo& target = place(dest, c);
            if (target.item != nullptr || !(target.flags & FieldCell)) {
                continue;
            }
            int from = -1;
            int dx = 0;
            if (idleAt(src, c)) {
                from = c;
            } else if (c > 0 && idleAt(src, c - 1)) {
                from = c - 1;
                dx = 1;
            } else if (c < columns - 1 && idleAt(src, c + 1)) {
                const PlaceInfo& right = place(dest, c + 1);
                if (right.item != nullptr || !(right.flags & FieldCell)) {
                    from = c + 1;
                    dx = -1;
                }
            }
            if (from < 0) {
                continue;
            }
            PlaceInfo& source = place(src, from);
            target.item = source.item;
            source.item = nullptr;
            target.item->fall(dx, 1);
            moved = true;
        }
    }
    return moved;
}

bool GameScene::checkAvailableMoves() {
    // A chain exists when three chainable items in a path of neighbours share one colour (jokers
    // match any, and three jokers make a chain too).
    auto compatible = [](int& kind, int other) {
        if (other == GameItem::Joker) {
            return true;
        }
        if (kind == GameItem::Joker) {
            kind = other;
            return true;
        }
        return kind == other;
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (!isChainable(r, c)) {
                continue;
            }
            for (int i = 0; i < 9; ++i) {
                const QPoint b(c + i % 3 - 1, r + i / 3 - 1);
                if (b == QPoint(c, r) || !isChainable(b.y(), b.x())) {
                    continue;
                }
                for (int j = 0; j < 9; ++j) {
                    const QPoint e(b.x() + j % 3 - 1, b.y() + j / 3 - 1);
                    if (e == b || e == QPoint(c, r) || !isChainable(e.y(), e.x())) {
                        continue;
                    }
                    int kind = place(r, c).item->kind;
                    if (compatible(kind, place(b.y(), b.x()).item->kind) &&
                        compatible(kind, place(e.y(), e.x()).item->kind)) {
                        moveCell1 = QPoint(c, r);
                        moveCell2 = b;
                        moveCell3 = e;
                        return true;
                    }
                }
            }
        }
    }
    moveCell1 = moveCell2 = moveCell3 = QPoint(-1, -1);
    return false;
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
    hideAllSprites();
    drawBackground(&painter, QRect());
}
