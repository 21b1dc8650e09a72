// A level played with the game's rules alone, without a scene, pictures or timers: the field is
// filled, then the planner's chains are offered one by one, the board settles (fallers collected,
// spawn cells refilled, items falling until still) and is shuffled when it has no chain, until the
// targets are full or the level clock is spent. Its clock is a model of the real game's: the
// seconds one chain takes at the pace played, measured on the headless autoplayer.
#pragma once

#include <cstdint>

#include "game/levels/generated_level.h"
#include "game/rules/board_state.h"
#include "game/rules/cycle_rules.h"

namespace levels {

enum class Pace {
    Full,      // the full bot: the planner's best chain
    Beginner,  // short random chains, one at least every four seconds
};

// Tenths of a second one chain takes on the level clock, from the release headless autoplayer's
// runs of the pack (seconds over chains): the full bot plays about 0.6-0.7 s a chain (levels 1 and
// 45: 26 s for 38 chains, 27 s for 47), a beginner 4.0 s, the four it waits after every chain
// (364 s for 91 chains on both, 600 s for 149 on level 50).
constexpr int kFullTenthsPerChain = 7;
constexpr int kBeginnerTenthsPerChain = 40;

struct PlayResult {
    bool won = false;
    int seconds = 0;  // of the level clock used
    int score = 0;    // the chains' and fallers' points
    int chains = 0;
};

// One play of the level, its items and the beginner's choices drawn from the seed.
PlayResult playLevel(const GeneratedLevel& level, Pace pace, std::uint64_t seed);

// One shuffle of the board as the game does it: twenty swaps of two idle items, each drawn from
// those not yet moved, cells in ascending order; false when fewer than two are idle.
bool shuffleBoard(rules::Board& board, rules::RandomSource& random);

}  // namespace levels
