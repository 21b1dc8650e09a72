// The slow step of the game cycle as rules: fallers collected on the bottom row, new items for
// empty spawn cells, and one falling step of the whole field. Randomness comes from the caller, so
// the game draws its one random sequence in the order these functions ask for it.
#pragma once

#include <set>
#include <vector>

#include "game/rules/board_state.h"
#include "game/rules/target_rules.h"

namespace rules {

// The values new items are drawn from.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // The next non-negative value.
    virtual int next() = 0;
};

// Generation flags.
constexpr int kAllowJokers = 16;
constexpr int kAllowFallers = 32;

// How new items are drawn: the kinds to draw from, the generation flags, and how many jokers and
// fallers are live (items that exist, on the board or going).
struct Generation {
    const std::vector<int>* kinds = nullptr;  // not owned; empty or null: no item
    int flags = 0;
    int liveJokers = 0;
    int liveFallers = 0;
};

// The kind of a new item, or kNoItem when there are no kinds: one of the kinds (a kind excluded
// gives way to the first kind not excluded), then perhaps a joker or a faller as the flags and
// the live counts allow. Draws one to two values.
constexpr int kNoItem = -1;
int drawItemKind(const Generation& generation, RandomSource& random,
                 const std::set<int>& excluded = {});

// A faller collected on the bottom row (row rows - 2) with its points and the target they fill.
struct CollectedFaller {
    Cell cell;
    TargetFill target;
};

// Collects every faller on the bottom row, left to right: each is counted and goes, and its
// points go to the targets in turn.
FixedList<CollectedFaller> collectFallers(Board& board, TargetState* targets, int targetCount);

// A new item for an empty spawn cell; it fades in, so it is busy.
struct NewItem {
    Cell cell;
    int kind = 0;
};

// Gives every empty spawn field cell, row by row, a new item; the live counts follow.
FixedList<NewItem> refill(Board& board, Generation& generation, RandomSource& random);

// One item falling into an emptied cell: straight down (dx 0), down-right (dx 1, from above
// left) or down-left (dx -1, from above right).
struct Fall {
    Cell from;
    Cell to;
    int dx = 0;
};

// One falling step for the whole field, from the bottom row up: an empty field cell takes the
// idle item straight above it, else the one above left, else the one above right when the cell
// beside it holds something or is no field cell. A moved item is busy for the rest of the step.
FixedList<Fall> fallStep(Board& board);

}  // namespace rules
