// One synthesised note: an oscillator with a pitch sweep and an attack/decay/release envelope,
// mixed into a sample buffer. Shared by the effect recipes and the music scores.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr int kSampleRate = 44100;

struct Voice {
    std::string wave;       // sine, tri, square, saw, noise, pluck, bell, pad
    double start = 0;       // seconds
    double dur = 0;         // seconds the note is held
    double f0 = 440;        // Hz at the start (noise: low-pass cut-off)
    double f1 = 440;        // Hz at the end of the hold, reached exponentially
    double gain = 1;        // linear
    double attack = 0.005;  // seconds of linear rise
    double decay = 0;       // exponential time constant in seconds, 0 holds steady
    double release = 0.01;  // seconds of linear fade after the hold
};

// Whether `wave` names an oscillator mixVoice knows.
bool knownWave(const std::string& wave);

// Seconds from the voice's start until it falls silent.
double voiceLength(const Voice& v);

// Adds the voice to `out`; with `wrap` samples past the end continue at the start, so that a
// buffer played in a loop has no seam. `seed` makes noise reproducible.
void mixVoice(const Voice& v, std::vector<float>& out, bool wrap, uint32_t seed);

}  // namespace synth
