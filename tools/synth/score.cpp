// Music scores. A score is a chord sequence (one chord a bar) played `repeat` times, and parts
// that walk through a pattern of chord-tone numbers, one token per STEP beats:
//   tempo BPM | beats PER_BAR | peak DB | repeat N | chords Cmaj7 Am7 ... (may repeat)
//   part WAVE GAIN ATTACK DECAY RELEASE OCTAVE STEP TOKEN...
// A token is a chord-tone number (0 the root; past the chord's size it climbs octaves, negative
// numbers go down), "c" for the whole chord or "-" for a rest. Patterns run on across bars
// and restart with the loop. A feedback echo is added around the loop for space.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/synth/audio_file.h"
#include "tools/synth/recipe.h"
#include "tools/synth/voice.h"

namespace synth {
namespace {

struct Part {
    Voice sound;  // wave, gain and envelope; pitch and timing come from the pattern
    int octave = 0;
    double step = 1;
    std::vector<std::string> tokens;
};

struct Chord {
    int root = 48;  // MIDI note in the third octave
    std::vector<int> tones;
};

// "C", "Gbm7", "Bbmaj7", "Dsus2"... Sharps are written as flats: "#" starts a comment.
// False when the name is not understood.
bool parseChord(const std::string& name, Chord& chord) {
    static const std::map<char, int> kLetters = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                                 {'G', 7}, {'A', 9}, {'B', 11}};
    static const std::map<std::string, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},  {"m7", {0, 3, 7, 10}},   {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},      {"add9", {0, 4, 7, 14}}, {"madd9", {0, 3, 7, 14}},
        {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}},    {"maj9", {0, 4, 7, 11, 14}},
        {"m9", {0, 3, 7, 10, 14}}};
    if (name.empty() || !kLetters.count(name[0]))
        return false;
    size_t at = 1;
    int pitch = kLetters.at(name[0]);
    if (at < name.size() && name[at] == 'b') {
        --pitch;
        ++at;
    }
    auto quality = kQualities.find(name.substr(at));
    if (quality == kQualities.end())
        return false;
    chord.root = 48 + (pitch + 12) % 12;
    chord.tones = quality->second;
    return true;
}

int chordTone(const Chord& chord, int index) {
    const int n = static_cast<int>(chord.tones.size());
    const int octave = index >= 0 ? index / n : -((-index + n - 1) / n);
    return chord.root + chord.tones[index - octave * n] + 12 * octave;
}

double frequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void playPart(const Part& part, const std::vector<Chord>& bars, double beatSeconds, int beats,
              std::vector<float>& out, uint32_t& seed) {
    const double total = static_cast<double>(bars.size()) * beats;
    size_t token = 0;
    for (double beat = 0; beat + 1e-9 < total;
         beat += part.step, token = (token + 1) % part.tokens.size()) {
        const std::string& t = part.tokens[token];
        if (t == "-")
            continue;
        const Chord& chord = bars[static_cast<size_t>(beat / beats)];
        std::vector<int> notes;
        if (t == "c") {
            for (size_t i = 0; i < chord.tones.size(); ++i)
                notes.push_back(chordTone(chord, static_cast<int>(i)));
        } else {
            notes.push_back(chordTone(chord, std::stoi(t)));
        }
        // Downbeats a little louder than the notes between them.
        const double accent = std::fmod(beat, beats) < 1e-9 ? 1.0 : 0.8;
        for (int midi : notes) {
            Voice v = part.sound;
            v.start = beat * beatSeconds;
            v.dur = part.step * beatSeconds;
            v.f0 = v.f1 = frequency(midi + 12 * part.octave);
            v.gain *= accent / std::sqrt(static_cast<double>(notes.size()));
            mixVoice(v, out, true, ++seed);
        }
    }
}

// Three echoes a dotted beat apart, wrapped around the loop like the notes.
void addEcho(std::vector<float>& samples, double beatSeconds) {
    const size_t n = samples.size();
    const size_t delay = static_cast<size_t>(1.5 * beatSeconds * kSampleRate) % n;
    std::vector<float> dry = samples;
    double gain = 0.35;
    for (int tap = 1; tap <= 3; ++tap, gain *= 0.45) {
        const size_t shift = (delay * tap) % n;
        for (size_t i = 0; i < n; ++i)
            samples[(i + shift) % n] += static_cast<float>(gain * dry[i]);
    }
}

bool isTone(const std::string& t) {
    if (t == "c" || t == "-")
        return true;
    size_t at = t[0] == '-' ? 1 : 0;
    return at < t.size() && t.find_first_not_of("0123456789", at) == std::string::npos;
}

}  // namespace

bool renderScore(const std::string& path, std::vector<float>& samples) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "synth: cannot open score %s\n", path.c_str());
        return false;
    }
    double tempo = 80, peakDb = -6;
    int beats = 4, repeat = 1;
    std::vector<Chord> chords;
    std::vector<Part> parts;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        std::string word;
        if (!(fields >> word))
            continue;
        bool ok = false;
        if (word == "tempo")
            ok = static_cast<bool>(fields >> tempo) && tempo > 0;
        else if (word == "beats")
            ok = static_cast<bool>(fields >> beats) && beats > 0;
        else if (word == "peak")
            ok = static_cast<bool>(fields >> peakDb);
        else if (word == "repeat")
            ok = static_cast<bool>(fields >> repeat) && repeat > 0;
        else if (word == "chords") {
            ok = true;
            for (std::string name; fields >> name;) {
                Chord c;
                ok = ok && parseChord(name, c);
                chords.push_back(c);
            }
        } else if (word == "part") {
            Part p;
            ok = fields >> p.sound.wave >> p.sound.gain >> p.sound.attack >> p.sound.decay >>
                     p.sound.release >> p.octave >> p.step &&
                 knownWave(p.sound.wave) && p.step > 0;
            for (std::string t; fields >> t;) {
                ok = ok && isTone(t);
                p.tokens.push_back(t);
            }
            ok = ok && !p.tokens.empty();
            parts.push_back(p);
        }
        if (!ok) {
            std::fprintf(stderr, "%s:%d: cannot read \"%s\"\n", path.c_str(), number, line.c_str());
            return false;
        }
    }
    if (chords.empty() || parts.empty()) {
        std::fprintf(stderr, "%s: a score needs chords and parts\n", path.c_str());
        return false;
    }
    std::vector<Chord> bars;
    for (int r = 0; r < repeat; ++r)
        bars.insert(bars.end(), chords.begin(), chords.end());
    const double beatSeconds = 60.0 / tempo;
    samples.assign(
        static_cast<size_t>(std::lround(bars.size() * beats * beatSeconds * kSampleRate)), 0.0f);
    uint32_t seed = 0;
    for (const Part& part : parts)
        playPart(part, bars, beatSeconds, beats, samples, seed);
    addEcho(samples, beatSeconds);
    normalise(samples, peakDb);
    return true;
}

}  // namespace synth
