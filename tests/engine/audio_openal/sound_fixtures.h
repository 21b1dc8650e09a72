// Small sound files for the audio tests: 16-bit PCM WAV bytes built by hand, and MP3 files encoded
// through libsndfile.
#pragma once

#include <string>

namespace testing_support {

// A sine tone of the frequency and amplitude (0..1), the same on every channel; no frames gives
// a valid but empty file.
std::string sineWav(int sampleRate, int channels, int frames, double frequency, double amplitude);
// Encodes the same tone as an MP3 file; false when it cannot be written.
bool writeSineMp3(const std::string& path, int sampleRate, int channels, int frames,
                  double frequency, double amplitude);

}  // namespace testing_support
