// The levels made on the device: each seed's candidates generated and proven until one passes.
#include "game/levels/generated_level.h"

#include "game/levels/level_difficulty.h"
#include "game/levels/level_proof.h"

namespace levels {

const char* gradeName(Grade grade) {
    switch (grade) {
        case Grade::Easy:
            return "easy";
        case Grade::Hard:
            return "hard";
        default:
            return "medium";
    }
}

std::optional<GeneratedLevel> beyondLevel(int level) {
    const std::uint64_t seed = beyondSeed(level);
    return makeProvenLevel(seed, ladderDifficulty(beyondStep(level), seed));
}

std::optional<GeneratedLevel> dailyLevel(const CalendarDay& day) {
    const std::uint64_t seed = dailySeed(day);
    return makeProvenLevel(seed, ladderDifficulty(dailyStep(day), seed));
}

}  // namespace levels
