// Chooses the autoplayer's next chain from a snapshot of the board and of what the targets still
// need. It follows the game's own rules (game/rules: eight neighbours, one colour, jokers join any
// colour, fallers and busy or missing items never join, which targets take a chain) but knows
// nothing of the game's classes, so it can be tried on boards laid by hand.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "game/rules/rule_numbers.h"
#include "game/rules/target_rules.h"

namespace autoplay {

// Item kinds besides the colours 0..5.
constexpr int kJoker = rules::kJoker;
constexpr int kFaller = rules::kFaller;
// Codes of cells without an item that can be linked.
constexpr int kBusy = -3;     // an item falling, fading in or about to go
constexpr int kOutside = -2;  // not a field cell
constexpr int kEmpty = -1;    // a field cell without an item

struct Cell {
    int row = 0;
    int column = 0;
    bool operator==(const Cell& other) const { return row == other.row && column == other.column; }
};

// The declared grid, border ring included, row by row.
struct Board {
    int rows = 0;
    int columns = 0;
    std::vector<int> codes;   // an item kind or one of the codes above
    std::vector<bool> spawn;  // cells where new items appear; may be empty: none

    // kOutside for a cell off the grid.
    int at(int row, int column) const;
    bool spawns(int row, int column) const;
};

// What one idle target takes and still misses, in the order the game offers it a scored chain.
struct TargetNeed : rules::TargetRule {
    int missing = 0;  // points still to fill
};

// The chain with the best value, at least three cells in drag order; empty when the board has
// none. A chain is worth the points the first target taking it still misses, plus the fallers it
// brings down (all the way to the bottom row, where the game collects them, or part of it) for a
// target that takes them, plus a little for each cell next to those holding a faller up; among
// chains otherwise worth the same the longest wins, since it renews the most of the board. The
// search is bounded, so on a crowded board the longest chain is not guaranteed.
std::vector<Cell> planChain(const Board& board, const std::vector<TargetNeed>& needs);

// The shortest and longest chains a beginner makes when the targets leave the choice open.
constexpr int kBeginnerShortest = 3;
constexpr int kBeginnerLongest = 5;

// The beginner's draws. Only raw 32-bit values come from the source, and every range and order
// is made from them here, so one seed gives the same chains on every standard library (the
// library's own distributions and shuffle differ between them).
class ChainRandom {
  public:
    virtual ~ChainRandom() = default;
    // The next value, all 32 bits drawn evenly.
    virtual std::uint32_t next32() = 0;
    // A value in 0..n-1, evenly: values from the top partial run of n are drawn again. n > 0.
    std::uint32_t below(std::uint32_t n);
};

// A beginner's chain: a length drawn from kBeginnerShortest..kBeginnerLongest, then a chain of
// that length drawn evenly from those some target takes (any legal chain when only fallers are
// wanted). A beginner reads the length a target asks for, so when every target wants longer
// chains the length is the shortest one a target takes. When the board has no wanted chain of
// the drawn length the other lengths are tried; empty when it has none at all. The search is
// bounded like planChain's.
std::vector<Cell> pickBeginnerChain(const Board& board, const std::vector<TargetNeed>& needs,
                                    ChainRandom* random);
// The same with the raw values of a Mersenne twister, whose sequence the standard fixes.
std::vector<Cell> pickBeginnerChain(const Board& board, const std::vector<TargetNeed>& needs,
                                    std::mt19937* random);

}  // namespace autoplay
