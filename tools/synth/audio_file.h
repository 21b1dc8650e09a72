// Reading and writing the finished sound files (16-bit WAV, MP3) through libsndfile.
#pragma once

#include <string>
#include <vector>

namespace synth {

// Scales the samples so that their peak sits at `peakDb` dBFS (silence stays silence).
void normalise(std::vector<float>& samples, double peakDb);

// Writes mono 44.1 kHz 16-bit PCM; an .mp3 path is encoded as MPEG layer III. Returns false
// with a message on the standard error stream when the file cannot be written.
bool writeSound(const std::string& path, const std::vector<float>& samples);

struct SoundStat {
    double seconds = 0;
    double peakDb = -200;
};

// Decodes `path`; false with a message when it cannot be read.
bool readStat(const std::string& path, SoundStat& stat);

}  // namespace synth
