// The generated levels' own random numbers: splitmix64, written out here so that one seed gives the
// same values on every build (the standard library's distributions differ between libraries).
#pragma once

#include <cstdint>

#include "game/levels/chain_planner.h"
#include "game/rules/cycle_rules.h"

namespace levels {

class LevelRandom : public autoplay::ChainRandom, public rules::RandomSource {
  public:
    explicit LevelRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next64() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    std::uint32_t next32() override { return static_cast<std::uint32_t>(next64() >> 32); }
    // The item draws of the rules: a non-negative int.
    int next() override { return static_cast<int>(next32() >> 1); }
    // A value in low..high, both included (low <= high).
    int between(int low, int high) {
        return low + static_cast<int>(below(static_cast<std::uint32_t>(high - low + 1)));
    }

  private:
    std::uint64_t state_;
};

// Mixes a number into a seed, so that nearby numbers (days, levels) give unrelated seeds.
inline std::uint64_t mixSeed(std::uint64_t salt, std::uint64_t value) {
    return LevelRandom(salt ^ (value * 0x9e3779b97f4a7c15ull)).next64();
}

}  // namespace levels
