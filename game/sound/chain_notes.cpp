// Chain pitches as equal-tempered semitones above the sound as recorded.
#include "game/sound/chain_notes.h"

#include <algorithm>
#include <cmath>

namespace {
// Links that sound as recorded: the first two items.
constexpr int kFlatLinks = 2;
// An octave and a half.
constexpr int kMaxRise = 18;
// A removed chain this long or longer sounds kRemovalRise semitones higher.
constexpr int kLongChain = 8;
constexpr int kRemovalRise = 2;

float semitonesUp(int steps) {
    return static_cast<float>(std::pow(2.0, steps / 12.0));
}
}  // namespace

float chainLinkPitch(int length) {
    return semitonesUp(std::clamp(length - kFlatLinks, 0, kMaxRise));
}

float chainRemovalPitch(int length) {
    return semitonesUp(length >= kLongChain ? kRemovalRise : 0);
}
