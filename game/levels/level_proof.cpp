// The proof's runs and the candidate loop. Only the wall-clock measure of proofMs reads a clock;
// everything the player sees follows from the seed.
#include "game/levels/level_proof.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "game/levels/level_random.h"
#include "game/levels/level_simulation.h"

namespace levels {

namespace {

// Salts that keep the candidates' layouts and the runs' items apart.
constexpr std::uint64_t kCandidateSalt = 0x63616e646964ull;
constexpr std::uint64_t kFullRunSalt = 0x66756c6cull;
constexpr std::uint64_t kBeginnerRunSalt = 0x626567696eull;

}  // namespace

// Both shares are compared by cross-multiplying, so nothing is rounded. With the default 8
// beginner runs, 6 wins are easy (18 >= 16), 3 to 5 are medium (9 >= 8) and 2 or fewer are hard.
// With no beginner runs both sides are 0 and the grade is easy.
Grade gradeFor(int beginnerWins, int beginnerRuns) {
    if (beginnerWins * 3 >= beginnerRuns * 2) {
        return Grade::Easy;
    }
    return beginnerWins * 3 >= beginnerRuns ? Grade::Medium : Grade::Hard;
}

Proof proveLevel(const GeneratedLevel& level, std::uint64_t seed, const ProofRuns& runs) {
    Proof proof;
    std::vector<int> scores;
    for (int run = 0; run < runs.full; ++run) {
        const PlayResult played = playLevel(level, Pace::Full, mixSeed(seed ^ kFullRunSalt, run));
        if (!played.won) {
            // The first lost run ends the proof with proven still false and the other fields at
            // their defaults, so a caller must check proven before using the scores or the grade.
            return proof;
        }
        scores.push_back(played.score);
    }
    proof.proven = true;
    if (!scores.empty()) {
        std::sort(scores.begin(), scores.end());
        // With 16 sorted scores this is index 7, the eighth lowest.
        proof.twoStarScore = scores[(scores.size() - 1) / 2];
        proof.threeStarScore = scores.back();
    }
    for (int run = 0; run < runs.beginner; ++run) {
        const PlayResult played =
            playLevel(level, Pace::Beginner, mixSeed(seed ^ kBeginnerRunSalt, run));
        proof.beginnerWins += played.won ? 1 : 0;
    }
    proof.grade = gradeFor(proof.beginnerWins, runs.beginner);
    return proof;
}

std::optional<GeneratedLevel> makeProvenLevel(std::uint64_t seed, const Difficulty& difficulty,
                                              int maxCandidates, const ProofRuns& runs) {
    const auto start = std::chrono::steady_clock::now();
    for (int candidate = 1; candidate <= maxCandidates; ++candidate) {
        // One mixed seed drives both the candidate's layout and the runs that prove it, so a
        // candidate can be made and judged again from its number alone.
        const std::uint64_t candidateSeed = mixSeed(seed ^ kCandidateSalt, candidate);
        std::optional<GeneratedLevel> level = generateLevel(candidateSeed, difficulty);
        if (!level) {
            continue;
        }
        const Proof proof = proveLevel(*level, candidateSeed, runs);
        if (!proof.proven) {
            continue;
        }
        level->grade = proof.grade;
        level->twoStarScore = proof.twoStarScore;
        level->threeStarScore = proof.threeStarScore;
        // Numbered from 1 and counting the dropped candidates too, just as proofMs below runs from
        // before the first one.
        level->candidates = candidate;
        level->proofMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - start)
                                              .count());
        return level;
    }
    return std::nullopt;
}

}  // namespace levels
