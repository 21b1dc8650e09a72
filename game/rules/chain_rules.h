// The chain rules: which cells may join a chain and with which kind, and what a released chain
// does (accepted or not, its points, the cells it removes, the target it fills).
#pragma once

#include "game/rules/board_state.h"
#include "game/rules/rule_numbers.h"
#include "game/rules/target_rules.h"

namespace rules {

// The kind a link refuses.
constexpr int kNoJoin = -1;

// Whether an item of the kind can ever be linked: every kind but the faller.
constexpr bool linkableKind(int kind) {
    return kind != kFaller;
}

// Whether the cell's item can join a chain: in the grid, present, idle and not a faller.
bool chainable(const Board& board, const Cell& cell);

// The chain's kind after linking an item of itemKind, or kNoJoin: a joker joins any chain, an
// ordinary item one of its own kind or one holding only jokers (it then sets the kind).
int joinedKind(int chainKind, int itemKind);

// Whether b is one of the eight cells around a.
bool neighbours(const Cell& a, const Cell& b);

// The kind of the chain's cells as the board holds them now: the first item that is not a joker,
// or the joker kind; empty cells are skipped.
int chainKindOf(const Board& board, const Cell* chain, int length);

// The chain's kind once the cell is linked after its last cell, or kNoJoin when the cell may not
// follow: already in the chain, not next to the last cell, not chainable, or of another kind.
int linkKind(const Board& board, const Cell* chain, int length, int chainKind, const Cell& cell);

// The first chain of three the board offers, scanning start cells row by row and each one's
// neighbours row by row: fills the three cells and returns true, or returns false.
bool findChainOfThree(const Board& board, Cell found[3]);

// What the release of a chain does.
struct ChainOffer {
    bool accepted = false;  // long enough: everything below holds only then
    int length = 0;
    int kind = 0;
    int points = 0;
    // The cells whose items go, in chain order: those not yet counted in this cycle whose item is
    // there and not already going. Every chain cell is counted.
    FixedList<Cell> removed;
    TargetFill target;
    bool longest = false;  // longer than the longest chain so far
};

// Releases the chain on the board: marks its cells counted and its removed items dying, and adds
// its points to the target that takes them.
ChainOffer offerChain(Board& board, const Cell* chain, int length, int chainKind,
                      TargetState* targets, int targetCount, int longestChain);

}  // namespace rules
