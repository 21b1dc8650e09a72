// The scene as the rules see it: each cell's bits and its item's kind and state, without the
// items' pictures and animations; the targets left and the clock.
#include "game/rules/board_state.h"
#include "game/rules/level_rules.h"
#include "game/scene/game_scene.h"
#include "game/targets/target_control.h"

namespace {

rules::ItemState stateOf(const GameItem* item) {
    if (item == nullptr) {
        return rules::ItemState::None;
    }
    switch (item->state) {
        case GameItem::Idle:
            return rules::ItemState::Idle;
        case GameItem::DeathScheduled:
            return rules::ItemState::Dying;
        default:
            return rules::ItemState::Busy;
    }
}

}  // namespace

rules::Board GameScene::boardState() const {
    rules::Board board;
    board.rows = rows;
    board.columns = columns;
    for (int i = 0; i < rules::kMaxCells; ++i) {
        const PlaceInfo& cell = cells[i];
        rules::CellState& state = board.cells[i];
        state.item = stateOf(cell.item);
        state.kind = cell.item != nullptr ? cell.item->kind : 0;
        state.flags = cell.flags;
    }
    return board;
}

rules::LevelState GameScene::levelState() const {
    rules::LevelState level;
    level.targetsLeft = static_cast<int>(targetControl->targets.size());
    level.targetsFilled = targetControl->filledCount();
    level.timeLeft = timeLeft;
    return level;
}
