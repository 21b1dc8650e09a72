// The player's move: pointer events latch positions, and the game cycle consumes one of them per
// cycle to start, extend, shorten or release the chain; plus the cycle's removal step.
#include <algorithm>

#include "game/core/random.h"
#include "game/core/saturating.h"
#include "game/core/sound_ids.h"
#include "game/core/trace.h"
#include "game/display/game_stock.h"
#include "game/display/scaler.h"
#include "game/effects/base_item.h"
#include "game/effects/points_item.h"
#include "game/rules/chain_rules.h"
#include "game/scene/game_scene.h"
#include "game/scene/scene_private.h"
#include "game/sound/chain_notes.h"
#include "game/sound/game_sound.h"
#include "game/targets/target_control.h"
#include "game/toolkit/buttons.h"
#include "game/tools/game_tool.h"
#include "game/tools/tool_set.h"
#include "game/ui/hint_control.h"
#include "game/ui/menu_widget.h"
#include "game/ui/panels.h"

namespace {
// Presses right of this column belong to the tool bar.
constexpr int kLastBoardColumn = 13;

// QPoint keeps the column in x and the row in y, while Cell takes the row first: (x 4, y 2)
// becomes row 2, column 4.
rules::Cell cellAt(const QPoint& point) {
    return {point.y(), point.x()};
}

// The chain's cells in the rules' terms.
rules::FixedList<rules::Cell> ruleCells(const std::vector<QPoint>& chain) {
    rules::FixedList<rules::Cell> cells;
    for (const QPoint& point : chain) {
        cells.push(cellAt(point));
    }
    return cells;
}
}  // namespace

void GameScene::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    const QPoint p = event->scenePos();
    // The panels and the hint get the press even while the board is blocked, since the test for
    // that comes after them.
    d->panelControl->mouseClick(p, 1);
    hintControl->mouseClick(p, 1);
    if (inputBlocked || paintingFlag) {
        return;
    }
    if (pauseButton->contains(p)) {
        sndEngine->playSound(sound_id::kUnblock);
        pauseButton->hide();
        pauseGame();
        menu->setMenuState(MenuWidget::GamePaused);
        // The press opened the pause menu; latched, it would reach the tool bar after Resume.
        return;
    }
    qsrand();
    pressPoint = p;
}

void GameScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    const QPoint p = event->scenePos();
    // Kept current even while input is blocked, so the hover branch of checkMouseActions has the
    // pointer's latest position.
    hoverPoint = p;
    if (inputBlocked || paintingFlag || d->panelControl->mouseMove(p, 1) == 1) {
        return;
    }
    // Overwrites a move not yet consumed: the cycle sees the newest position, not the path to it.
    dragPoint = p;
    textHint.clear();
}

void GameScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    // Not held back by inputBlocked, unlike presses and drags, so a chain begun before the block
    // can still be ended.
    releasePoint = event->scenePos();
}

// The comparison comes before the division because integer division rounds toward zero: with
// boardX 92 and itemWidth 48, x = 91 would give -1 / 48 = 0 and pass for column 0. There is no
// upper limit, so a point right of or below the board yields an index past the field.
QPoint GameScene::itemCoord(QPoint const& position) const {
    const int column = position.x() >= boardX ? (position.x() - boardX) / scaler->itemWidth : -1;
    const int row = position.y() >= boardY ? (position.y() - boardY) / scaler->itemHeight : -1;
    if (column == -1 || row == -1) {
        return QPoint(-1, -1);
    }
    return QPoint(column, row);
}

// An empty QPoint means nothing is latched. One event is handled per call and the others stay
// latched for the next, so a drag that came with a release still links its cell before the release
// offers the chain. The held chain is checked first because items may have moved since the last
// call.
void GameScene::checkMouseActions() {
    checkHeldChain();
    if (!pressPoint.isNull()) {
        checkMouseClick();
        pressPoint = QPoint();
    } else if (!dragPoint.isNull()) {
        checkMouseDrag();
        dragPoint = QPoint();
    } else if (!releasePoint.isNull()) {
        checkMouseRelease();
        releasePoint = QPoint();
    } else {
        if (targetControl->checkMouseHover(hoverPoint) || toolset->checkMouseHover(hoverPoint)) {
            return;
        }
        if (toolset->inUse != nullptr && toolset->inUse->step == 0) {
            // Row and column are worked out separately here, so one can be -1 while the other is
            // valid; itemCoord would turn both into -1.
            const int column =
                hoverPoint.x() >= boardX ? (hoverPoint.x() - boardX) / scaler->itemWidth : -1;
            const int row =
                hoverPoint.y() >= boardY ? (hoverPoint.y() - boardY) / scaler->itemHeight : -1;
            toolset->checkMouseMoved(row, column);
        }
        textHint.clear();
    }
}

void GameScene::checkMouseClick() {
    if (levelDecided()) {
        return;
    }
    // A release and a new press latched inside one cycle: the release belongs to the chain still
    // held, so it ends that chain before the press is looked at. A press always starts afresh.
    if (!d->chain.empty() && !releasePoint.isNull()) {
        checkMouseRelease();
        releasePoint = QPoint();
    }
    d->clearChain();
    const QPoint cell = itemCoord(pressPoint);
    if (cell == QPoint(-1, -1) || cell.x() > kLastBoardColumn) {
        toolset->checkMouseActions(pressPoint);
        return;
    }
    // A tool in use takes the click, so no chain starts until it is done with.
    if (toolset->inUse != nullptr) {
        toolset->checkItemClick(cell.y(), cell.x());
        return;
    }
    if (!rules::chainable(boardState(), cellAt(cell))) {
        return;
    }
    linkCell(cell);
    d->chainKind = place(cell.y(), cell.x()).item->kind;
    sndEngine->playNote(sound_id::kUnblock, chainLinkPitch(1));
    sndEngine->vibrate(kLinkVibration);
}

// chain and chainItems run in parallel: entry i of one belongs to entry i of the other, so both
// must grow and shrink together. The item pointers do not own; checkHeldChain compares them with
// the board without following them.
void GameScene::linkCell(QPoint const& cell) {
    d->chain.push_back(cell);
    d->chainItems.push_back(place(cell.y(), cell.x()).item);
}

void GameScene::checkHeldChain() {
    std::vector<QPoint>& chain = d->chain;
    if (chain.empty()) {
        return;
    }
    if (levelDecided()) {
        d->clearChain();
        return;
    }
    // Items fall and new ones drop in while a chain is held: only a run of cells that still hold
    // the items linked there stands for what the player chained.
    size_t kept = 0;
    // Counting stops at the first mismatch: if the third item of five has moved, kept is 2, even
    // when the last two are still in place.
    while (kept < chain.size() && kept < d->chainItems.size() &&
           place(chain[kept].y(), chain[kept].x()).item == d->chainItems[kept]) {
        ++kept;
    }
    if (kept == chain.size()) {
        return;
    }
    chain.resize(kept);
    d->chainItems.resize(kept);
    // The cells cut off may be the ones that settled the kind, so it is worked out again before
    // the rest is offered.
    d->chainKind = recountChainKind();
    checkMouseRelease();
}

int GameScene::recountChainKind() const {
    const rules::FixedList<rules::Cell> cells = ruleCells(d->chain);
    return rules::chainKindOf(boardState(), cells.items, cells.count);
}

void GameScene::checkMouseDrag() {
    std::vector<QPoint>& chain = d->chain;
    if (chain.empty()) {
        return;
    }
    const QPoint cell = itemCoord(dragPoint);
    // The pointer is still within the cell linked last, so there is nothing to add.
    if (cell == QPoint(-1, -1) || cell == chain.back()) {
        return;
    }
    // Stepping back onto the cell before the last undoes one link: A-B-C dragged back to B leaves
    // A-B, and the note is then played for length 2.
    if (chain.size() >= 2 && cell == chain[chain.size() - 2]) {
        chain.pop_back();
        d->chainItems.resize(chain.size());
        d->chainKind = recountChainKind();
        sndEngine->playNote(sound_id::kUnblock, chainLinkPitch(static_cast<int>(chain.size())));
        return;
    }
    const rules::FixedList<rules::Cell> cells = ruleCells(chain);
    // linkKind answers two questions at once: whether the cell may join, and which kind the longer
    // chain then has.
    const int kind =
        rules::linkKind(boardState(), cells.items, cells.count, d->chainKind, cellAt(cell));
    if (kind == rules::kNoJoin) {
        return;
    }
    linkCell(cell);
    d->chainKind = kind;
    sndEngine->playNote(sound_id::kUnblock, chainLinkPitch(static_cast<int>(chain.size())));
    sndEngine->vibrate(kLinkVibration);
}

void GameScene::checkMouseRelease() {
    rules::Board board = boardState();
    const rules::FixedList<rules::Cell> cells = ruleCells(d->chain);
    std::vector<rules::TargetState>& targets = targetControl->ruleStates();
    const rules::ChainOffer offer =
        rules::offerChain(board, cells.items, cells.count, d->chainKind, targets.data(),
                          static_cast<int>(targets.size()), d->longestChain);
    if (offer.accepted) {
        takeChain(offer);
    }
    // Cleared whether or not the offer was accepted, and only after takeChain, which still reads
    // the chain's cells.
    d->clearChain();
}

// Needs d->chain to be non-empty and still hold the offered cells: the popup is placed at its last
// cell and the notice is centred on its extent.
void GameScene::takeChain(const rules::ChainOffer& offer) {
    for (const rules::Cell& cell : offer.removed) {
        burstItem(cell.row, cell.column);
    }
    // The bounds start inverted, minimum at the screen size and maximum at 0, so that the chain's
    // own cells set them.
    int minX = scaler->width;
    int minY = scaler->height;
    int maxX = 0;
    int maxY = 0;
    for (const QPoint& cell : d->chain) {
        // nextCycle takes this mark off again after its removal step.
        place(cell.y(), cell.x()).flags |= CountedMark;
        minX = std::min(minX, columnX[cell.x()]);
        maxX = std::max(maxX, columnX[cell.x()]);
        minY = std::min(minY, rowY[cell.y()]);
        maxY = std::max(maxY, rowY[cell.y()]);
    }
    const int n = offer.length;
    // Kept for removeScheduledItems, which picks the pitch of the removal note from it.
    d->removedChain = n;
    sndEngine->vibrate(kRemovalVibration);
    score = saturatingAdd(score, offer.points);
    const QPoint& last = d->chain.back();
    popups.push_back(new PointsItem(columnX[last.x()] + scaler->itemWidth / 2,
                                    rowY[last.y()] + scaler->itemHeight / 2, offer.points));
    targetControl->fill(offer.target, offer.points);
    if (offer.longest) {
        // The next release is compared with this value, so it must be raised along with the
        // notice.
        d->longestChain = n;
        toolset->setLongestChain(n);
        // Columns starting at 100 and 196 give 100 + 96 / 2 = 148 as the left edge of the notice.
        createStaticPopup(QRect(minX + (maxX - minX) / 2, minY + (maxY - minY) / 2, 48, 48),
                          "Longest Chain!", Qt::AlignCenter, gameStock->fonts[4], QColor(Qt::white),
                          1.0, 2, 16, 0, -1, false, TextItem::Star);
        sndEngine->playSound(sound_id::kBonus);
        hintControl->scheduleHint("LongestChainHint");
    }
    toolset->addScore(offer.points);
    // The highlighted cells may be gone now, so the highlight is hidden and its wait begins again.
    restartMoveCheck();
    traceEvent("chain", {traceNumber("length", n), traceNumber("kind", offer.kind),
                         traceNumber("points", offer.points), traceNumber("score", score)});
}

void GameScene::removeScheduledItems() {
    if (rows < 1) {
        return;
    }
    bool removed = false;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            PlaceInfo& cell = place(r, c);
            if (cell.item == nullptr || cell.item->state != GameItem::DeathScheduled) {
                continue;
            }
            // The picture is fetched by kind while the item still exists. The random arguments lie
            // in -1 to 1 and 8 to 12.
            createPixmapPopup(itemColumnX[c], itemRowY[r], qrand() % 3 - 1, qrand() % 5 + 8,
                              GameItem::itemPixmap(cell.item->kind), 50, true);
            delete cell.item;
            // nextCycle advances every item left on the board right after this step, so the
            // deleted one must not stay in its cell.
            cell.item = nullptr;
            removed = true;
        }
    }
    // One note for the whole pass, however many items went.
    if (removed) {
        sndEngine->playNote(sound_id::kDisappear, chainRemovalPitch(d->removedChain));
    }
    // Reset so that a removal in a later cycle, such as a collected faller's, does not take over
    // this chain's length.
    d->removedChain = 0;
}
