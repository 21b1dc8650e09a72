// Text sources of the sounds. An effect recipe lists voices, one per line:
//   WAVE START DUR F0 F1 GAIN ATTACK DECAY RELEASE     (seconds, Hz, linear gain)
// and optionally "peak DB". A music score (see score.cpp) gives tempo, chords and parts.
// Both render to mono samples; false with a message on the standard error stream on bad input.
#pragma once

#include <string>
#include <vector>

namespace synth {

bool renderEffect(const std::string& path, std::vector<float>& samples);

// The samples form a loop: notes ringing past the end continue at the start.
bool renderScore(const std::string& path, std::vector<float>& samples);

}  // namespace synth
