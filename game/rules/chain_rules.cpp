// Linking cells into a chain and releasing it.
#include "game/rules/chain_rules.h"

#include <cstdlib>

namespace rules {

// Decides whether a cell may extend a chain, and applies a released chain to the board and the
// targets. linkKind() refuses repeated and distant cells, then relies on chainable() and
// joinedKind(); the kind it returns is the chainKind for the next link. findChainOfThree() uses
// the same two tests on its own neighbour scan. offerChain() does not check the links again, so
// its caller must pass a chain built by these rules.
bool chainable(const Board& board, const Cell& cell) {
    if (!Board::inGrid(cell)) {
        return false;
    }
    const CellState& state = board.at(cell);
    return state.item == ItemState::Idle && linkableKind(state.kind);
}

int joinedKind(int chainKind, int itemKind) {
    // A chain of jokers is still open: joker then 2 gives 2, 2 then joker stays 2, and 2 then 3 is
    // refused.
    if (chainKind == kJoker) {
        return itemKind;
    }
    if (itemKind == kJoker || itemKind == chainKind) {
        return chainKind;
    }
    return kNoJoin;
}

bool neighbours(const Cell& a, const Cell& b) {
    // This also holds for a cell and itself; linkKind() has refused repeats before it asks.
    return std::abs(a.column - b.column) <= 1 && std::abs(a.row - b.row) <= 1;
}

int chainKindOf(const Board& board, const Cell* chain, int length) {
    // The cells must lie in the grid, as at() does not check. A length of 0 gives the joker kind,
    // which lets the first item set the kind.
    for (int i = 0; i < length; ++i) {
        const CellState& state = board.at(chain[i]);
        if (state.hasItem() && state.kind != kJoker) {
            return state.kind;
        }
    }
    return kJoker;
}

int linkKind(const Board& board, const Cell* chain, int length, int chainKind, const Cell& cell) {
    for (int i = 0; i < length; ++i) {
        if (chain[i] == cell) {
            return kNoJoin;
        }
    }
    if (length > 0 && !neighbours(chain[length - 1], cell)) {
        return kNoJoin;
    }
    // Must come before the at() below, because it also refuses cells outside the grid.
    if (!chainable(board, cell)) {
        return kNoJoin;
    }
    return joinedKind(chainKind, board.at(cell).kind);
}

bool findChainOfThree(const Board& board, Cell found[3]) {
    for (int r = 0; r < board.rows; ++r) {
        for (int c = 0; c < board.columns; ++c) {
            const Cell a{r, c};
            if (!chainable(board, a)) {
                continue;
            }
            for (int i = 0; i < 9; ++i) {
                // i walks the 3 x 3 block around a: 0 is above left, 4 is a itself, 8 is below
                // right. chainable() drops those beyond the grid.
                const Cell b{r + i / 3 - 1, c + i % 3 - 1};
                if (b == a || !chainable(board, b)) {
                    continue;
                }
                for (int j = 0; j < 9; ++j) {
                    const Cell e{b.row + j / 3 - 1, b.column + j % 3 - 1};
                    if (e == b || e == a || !chainable(board, e)) {
                        continue;
                    }
                    // The pair's kind is carried on to the third cell, so 2, joker, 3 fails
                    // although each neighbouring pair would join.
                    const int kind = joinedKind(board.at(a).kind, board.at(b).kind);
                    if (kind != kNoJoin && joinedKind(kind, board.at(e).kind) != kNoJoin) {
                        found[0] = a;
                        found[1] = b;
                        found[2] = e;
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

ChainOffer offerChain(Board& board, const Cell* chain, int length, int chainKind,
                      TargetState* targets, int targetCount, int longestChain) {
    ChainOffer offer;
    offer.length = length;
    offer.kind = chainKind;
    if (length < kMinChain) {
        return offer;
    }
    offer.accepted = true;
    // Points follow the chain's length, not the items removed: five cells give 3.
    offer.points = chainPoints(length);
    for (int i = 0; i < length; ++i) {
        if (!Board::inGrid(chain[i])) {
            continue;
        }
        CellState& state = board.at(chain[i]);
        // Read before the mark is set, so a cell counted earlier in the cycle, or listed twice, is
        // not removed again.
        const bool counted = (state.flags & CountedMark) != 0;
        state.flags |= CountedMark;
        if (counted || !state.hasItem() || state.item == ItemState::Dying) {
            continue;
        }
        state.item = ItemState::Dying;
        offer.removed.push(chain[i]);
    }
    offer.target = offerToTargets(targets, targetCount, length, chainKind, offer.points);
    offer.longest = length > longestChain;
    return offer;
}

}  // namespace rules
