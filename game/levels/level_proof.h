// The proof a generated level passes before a player sees it: the full bot plays it on several
// seeds of the level's randomness and must win every run; a beginner's pace on several more gives
// its grade by the share it wins. A candidate that fails is dropped for the next seed's.
#pragma once

#include <cstdint>
#include <optional>

#include "game/levels/generated_level.h"
#include "game/levels/level_generator.h"

namespace levels {

struct ProofRuns {
    int full = 16;     // each must be won
    int beginner = 8;  // their wins give the grade
};

// Easy when a beginner wins at least two runs in three, medium from one in three, hard below.
Grade gradeFor(int beginnerWins, int beginnerRuns);

struct Proof {
    bool proven = false;  // the full bot won every run
    Grade grade = Grade::Medium;
    int beginnerWins = 0;
    // The full runs' median score (the lower middle one) and best.
    int twoStarScore = 0;
    int threeStarScore = 0;
};

// Plays the level; the runs' seeds come from `seed`. The beginner only plays a proven level.
Proof proveLevel(const GeneratedLevel& level, std::uint64_t seed, const ProofRuns& runs = {});

// Candidates tried before a level is given up.
constexpr int kMaxCandidates = 64;

// The first candidate of the seed's sequence that the proof passes, with its grade, star scores,
// the candidates tried and the milliseconds generating and proving them took; empty when none of
// maxCandidates passes.
std::optional<GeneratedLevel> makeProvenLevel(std::uint64_t seed, const Difficulty& difficulty,
                                              int maxCandidates = kMaxCandidates,
                                              const ProofRuns& runs = {});

}  // namespace levels
