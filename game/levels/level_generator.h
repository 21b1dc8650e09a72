// Makes a level from a seed: an open field of the asked size with islands, a neck, ledges and
// holes cut into it (each ledge an overhang with its own spawn cells under it), kept only where the
// layout rules still hold, the kinds it draws, and five targets of the asked mix. Integer
// arithmetic and our own random numbers only, so one seed gives the same bytes on every build.
#pragma once

#include <cstdint>
#include <optional>

#include "game/levels/generated_level.h"

namespace levels {

// How many of the five targets take which chains; the rest of five take any chain.
struct TargetMix {
    int colour = 0;   // chains of one of the level's colours
    int length = 0;   // chains of a shortest length, 4..Difficulty::longestLength
    int fallers = 0;  // one faller brought down
};

struct Difficulty {
    int fieldRows = 8;      // inner rows, 4..10 (the ring adds two)
    int fieldColumns = 10;  // inner columns, 5..12
    int holes = 0;          // small blocks of outside cells inside the field
    int ledges = 0;         // overhangs, each with its own spawn cells under it
    int necks = 0;          // 0 or 1: the field narrows to two or three cells and widens again
    int islands = 0;        // walled rooms on the bottom row that fill from their own spawn cells
    int kinds = 6;          // colours drawn, 3..6
    TargetMix targets;
    int longestLength = 6;  // the longest chain a length target asks, 4..8
    bool fallers = false;   // fallers come even without a faller target
};

constexpr int kTargetsPerLevel = 5;
constexpr int kFewestFieldRows = 4;
constexpr int kMostFieldRows = 10;
constexpr int kFewestFieldColumns = 5;
constexpr int kMostFieldColumns = 12;
constexpr int kShortestLengthTarget = 4;
constexpr int kLongestLengthTarget = 8;

// The difficulty with every number brought into its range and the mix into five targets.
Difficulty clamped(const Difficulty& difficulty);

// The level of that seed, everything but its proof (grade, star scores, proofMs, candidates).
// Empty only when the game's reader refuses the text made, which the layout rules rule out.
std::optional<GeneratedLevel> generateLevel(std::uint64_t seed, const Difficulty& difficulty);

// The one-level pack text of a grid of cell codes (0 outside, 1 field, 65 spawn), row by row.
std::string sceneTextOf(int kinds, int rows, int columns, const std::vector<int>& codes);

}  // namespace levels
