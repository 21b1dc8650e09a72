// The slow step's rules: collecting fallers, refilling spawn cells, one falling step.
#include "game/rules/cycle_rules.h"

#include <cstddef>

#include "game/rules/rule_numbers.h"

namespace rules {

// Works on the board in place and returns lists of what changed. collectFallers() sets fallers
// dying, while refill() and fallStep() leave the items they place busy; fallStep() moves only idle
// ones, so an item has to be made idle again before it can fall further. drawItemKind() picks the
// kinds for refill(), which raises the live counts but never lowers them. The order of the scans
// and of the random draws is part of the result.
int drawItemKind(const Generation& generation, RandomSource& random,
                 const std::set<int>& excluded) {
    if (generation.kinds == nullptr || generation.kinds->empty()) {
        return kNoItem;
    }
    const std::vector<int>& kinds = *generation.kinds;
    int kind = kinds[static_cast<std::size_t>(random.next()) % kinds.size()];
    if (excluded.count(kind) != 0) {
        // The last kind stays when all are excluded, so an item is still made. The exclusion does
        // not touch the joker and faller draws below.
        kind = kinds.back();
        for (int candidate : kinds) {
            if (excluded.count(candidate) == 0) {
                kind = candidate;
                break;
            }
        }
    }
    // A value is drawn only after the flag and the live count allow it, so reordering these tests
    // would shift the random sequence. A draw of 30 gives a joker, as 30 % 20 is 10; after a miss
    // the faller gets its chance, with a draw of its own unless none is live.
    if ((generation.flags & kAllowJokers) && generation.liveJokers <= kMaxLiveJokers &&
        random.next() % kJokerOdds == kJokerHit) {
        kind = kJoker;
    } else if ((generation.flags & kAllowFallers) && generation.liveFallers <= kMaxLiveFallers) {
        if (generation.liveFallers == 0 || random.next() % kFallerOdds == kFallerHit) {
            kind = kFaller;
        }
    }
    return kind;
}

FixedList<CollectedFaller> collectFallers(Board& board, TargetState* targets, int targetCount) {
    FixedList<CollectedFaller> collected;
    if (board.rows < 2) {
        return collected;
    }
    // The last row belongs to the border ring, so the field ends one row above it. Fewer than two
    // rows would make this index negative.
    const int bottom = board.rows - 2;
    for (int c = 0; c < board.columns; ++c) {
        CellState& state = board.at({bottom, c});
        if (!state.hasItem() || state.kind != kFaller) {
            continue;
        }
        CollectedFaller faller;
        faller.cell = {bottom, c};
        faller.target = offerToTargets(targets, targetCount, 1, kFaller, kFallerPoints);
        state.flags |= CountedMark;
        state.item = ItemState::Dying;
        collected.push(faller);
    }
    return collected;
}

FixedList<NewItem> refill(Board& board, Generation& generation, RandomSource& random) {
    FixedList<NewItem> created;
    for (int r = 0; r < board.rows; ++r) {
        for (int c = 0; c < board.columns; ++c) {
            CellState& state = board.at({r, c});
            if (state.hasItem() || !(state.flags & FieldCell) || !(state.flags & SpawnCell)) {
                continue;
            }
            const int kind = drawItemKind(generation, random);
            if (kind == kNoItem) {
                continue;
            }
            state.item = ItemState::Busy;
            state.kind = kind;
            // Counted at once, so the next cell's draw sees it: with fallers allowed and none
            // live, the first cell that draws no joker gets one, and later cells must hit the
            // odds.
            generation.liveJokers += kind == kJoker ? 1 : 0;
            generation.liveFallers += kind == kFaller ? 1 : 0;
            created.push({{r, c}, kind});
        }
    }
    return created;
}

FixedList<Fall> fallStep(Board& board) {
    FixedList<Fall> falls;
    if (board.rows < 2) {
        return falls;
    }
    auto idleAt = [&board](int row, int column) {
        return board.at({row, column}).item == ItemState::Idle;
    };
    auto takesItem = [&board](int row, int column) {
        const CellState& state = board.at({row, column});
        return !state.hasItem() && (state.flags & FieldCell);
    };
    // Going upward lets a whole column move in one pass: the cell emptied here is the destination
    // row's cell in the next round.
    for (int dest = board.rows - 1; dest >= 1; --dest) {
        const int src = dest - 1;
        for (int c = 0; c < board.columns; ++c) {
            if (!takesItem(dest, c)) {
                continue;
            }
            int from = -1;
            int dx = 0;
            if (idleAt(src, c)) {
                from = c;
            } else if (c > 0 && idleAt(src, c - 1)) {
                // Needs no look at the cell below that item: columns run left to right, so if it
                // could have dropped straight down, it already has.
                from = c - 1;
                dx = 1;
            } else if (c < board.columns - 1 && idleAt(src, c + 1) && !takesItem(dest, c + 1)) {
                // The column to the right has not been handled yet. Were its cell free, this item
                // would belong to it and fall straight down there.
                from = c + 1;
                dx = -1;
            }
            if (from < 0) {
                continue;
            }
            CellState& source = board.at({src, from});
            CellState& target = board.at({dest, c});
            target.item = ItemState::Busy;
            target.kind = source.kind;
            // Only the state is cleared. The old kind remains, so kind means something only while
            // hasItem() is true.
            source.item = ItemState::None;
            falls.push({{src, from}, {dest, c}, dx});
        }
    }
    return falls;
}

}  // namespace rules
