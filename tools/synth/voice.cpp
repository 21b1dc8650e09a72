// Oscillators and envelopes. Everything is computed from the sample index alone (no global
// state, no library random numbers) so that every run gives the same samples.
#include "tools/synth/voice.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

const char* const kWaves[] = {"sine", "tri", "square", "saw", "noise", "pluck", "bell", "pad"};
enum Wave { kSine, kTri, kSquare, kSaw, kNoise, kPluck, kBell, kPad, kUnknown };

Wave waveOf(const std::string& name) {
    return static_cast<Wave>(std::find(std::begin(kWaves), std::end(kWaves), name) -
                             std::begin(kWaves));
}

// Frequency ratios of the extra phases: the pad's two detuned copies and the bell's modulator.
// Each phase wraps on its own, so that none of them jumps when the base phase wraps.
constexpr double kRatios[] = {1.0, 1.004, 0.996, 3.5};
constexpr int kPhases = 4;

// Phases run in [0, 1). Band-limited enough at the pitches used: a few harmonics instead of a
// raw edge.
double oscillator(Wave wave, const double (&phases)[kPhases], double t) {
    const double phase = phases[0];
    const double p = kTwoPi * phase;
    if (wave == kSine)
        return std::sin(p);
    if (wave == kTri)
        return 4.0 * std::fabs(phase - 0.5) - 1.0;
    if (wave == kSquare)
        return std::tanh(3.0 * std::sin(p)) / std::tanh(3.0);
    if (wave == kSaw) {
        double s = 0;
        for (int k = 1; k <= 6; ++k)
            s += std::sin(k * p) / k;
        return 0.55 * s;
    }
    if (wave == kPluck) {
        // Upper partials die away faster than the fundamental, as on a plucked string.
        const double fade = std::exp(-t * 4.0);
        double s = 0, partial = 1;
        for (int k = 1; k <= 4; ++k)
            s += std::sin(k * p) * (partial *= fade) / k;
        return 0.8 * s;
    }
    if (wave == kBell) {
        double index = 2.5 * std::exp(-t * 3.0);
        return std::sin(p + index * std::sin(kTwoPi * phases[3]));
    }
    if (wave == kPad) {
        return (std::sin(p) + std::sin(kTwoPi * phases[1]) + std::sin(kTwoPi * phases[2])) / 3.0 +
               0.25 * std::sin(2.0 * p);
    }
    return 0;
}

}  // namespace

bool knownWave(const std::string& wave) {
    return waveOf(wave) != kUnknown;
}

double voiceLength(const Voice& v) {
    return v.dur + std::max(v.release, 0.004);
}

void mixVoice(const Voice& v, std::vector<float>& out, bool wrap, uint32_t seed) {
    if (out.empty())
        return;
    const double release = std::max(v.release, 0.004);  // never stop on a click
    const long first = std::lround(v.start * kSampleRate);
    const long count = std::lround(voiceLength(v) * kSampleRate);
    const long size = static_cast<long>(out.size());
    const Wave wave = waveOf(v.wave);
    const bool sweep = v.f1 != v.f0;
    uint32_t rng = seed * 2654435761u + 1u;
    double phases[kPhases] = {0, 0, 0, 0};
    double filtered = 0;
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        if (at >= size) {
            if (!wrap)
                break;
            at %= size;
        }
        const double t = static_cast<double>(i) / kSampleRate;
        const double held = v.dur > 0 ? std::min(t / v.dur, 1.0) : 1.0;
        const double freq = sweep ? v.f0 * std::pow(v.f1 / v.f0, held) : v.f0;
        double env = v.attack > 0 ? std::min(t / v.attack, 1.0) : 1.0;
        if (v.decay > 0)
            env *= std::exp(-t / v.decay);
        if (t > v.dur)
            env *= std::max(0.0, 1.0 - (t - v.dur) / release);
        double sample;
        if (wave == kNoise) {
            rng = rng * 1664525u + 1013904223u;
            const double white = static_cast<double>(rng >> 8) / 8388608.0 - 1.0;
            const double a = 1.0 - std::exp(-kTwoPi * freq / kSampleRate);
            filtered += a * (white - filtered);
            sample = filtered;
        } else {
            sample = oscillator(wave, phases, t);
            for (int k = 0; k < kPhases; ++k) {
                phases[k] += kRatios[k] * freq / kSampleRate;
                phases[k] -= std::floor(phases[k]);
            }
        }
        out[at] += static_cast<float>(v.gain * env * sample);
    }
}

}  // namespace synth
