// Effect recipes: a handful of voices mixed into a buffer just long enough for them.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/synth/audio_file.h"
#include "tools/synth/recipe.h"
#include "tools/synth/voice.h"

namespace synth {

// Works in two passes: all lines are parsed first, since the buffer's length depends on the voice
// that ends last, and then the voices are mixed. A bad line returns before samples is touched.
bool renderEffect(const std::string& path, std::vector<float>& samples) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "synth: cannot open recipe %s\n", path.c_str());
        return false;
    }
    std::vector<Voice> voices;
    double peakDb = -3, length = 0;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        std::string word;
        if (!(fields >> word))
            continue;
        if (word == "peak") {
            // A line that parses continues the loop; a failed one falls through to the shared
            // error below.
            if (fields >> peakDb)
                continue;
        } else if (knownWave(word)) {
            Voice v;
            v.wave = word;
            if (fields >> v.start >> v.dur >> v.f0 >> v.f1 >> v.gain >> v.attack >> v.decay >>
                    v.release &&
                v.f0 > 0 && v.f1 > 0 && v.start >= 0 && v.dur >= 0) {
                voices.push_back(v);
                // Includes the release tail: start 0.5, duration 0.2 and release 0.1 end at 0.8 s.
                length = std::max(length, v.start + voiceLength(v));
                continue;
            }
        }
        std::fprintf(stderr, "%s:%d: cannot read \"%s\"\n", path.c_str(), number, line.c_str());
        return false;
    }
    if (voices.empty()) {
        std::fprintf(stderr, "%s: no voices\n", path.c_str());
        return false;
    }
    samples.assign(static_cast<size_t>(length * kSampleRate) + 1, 0.0f);
    // Seeding by position gives noise voices different noise, yet the same in every run.
    for (size_t i = 0; i < voices.size(); ++i)
        mixVoice(voices[i], samples, false, static_cast<uint32_t>(i + 1));
    // Scaling the finished mix makes the voices' gains matter only relative to each other.
    normalise(samples, peakDb);
    return true;
}

}  // namespace synth
