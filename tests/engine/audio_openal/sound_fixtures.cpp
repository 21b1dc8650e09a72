// The audio tests' sound files: a little-endian RIFF/WAVE writer and an MP3 encoder call.
#include "tests/engine/audio_openal/sound_fixtures.h"

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace testing_support {

namespace {

// Appends the low bytes of value, least significant first, whatever the host's byte order:
// put(out, 300, 2) adds 0x2c then 0x01. At most 4 bytes make sense, since a 32-bit value has no
// more.
void put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// Returns interleaved samples, one value repeated for each channel, so the result holds frames *
// channels entries. The phase starts at zero, and no frames gives an empty vector.
std::vector<int16_t> sineFrames(int sampleRate, int channels, int frames, double frequency,
                                double amplitude) {
    std::vector<int16_t> samples;
    const double step = 2.0 * M_PI * frequency / sampleRate;
    for (int f = 0; f < frames; ++f) {
        // An amplitude of 1 peaks at 32767, the largest int16_t, so a larger one would leave the
        // range.
        auto sample = static_cast<int16_t>(std::lround(32767.0 * amplitude * std::sin(step * f)));
        samples.insert(samples.end(), channels, sample);
    }
    return samples;
}

}  // namespace

std::string sineWav(int sampleRate, int channels, int frames, double frequency, double amplitude) {
    const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 2);
    std::string out = "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of
    // data header, then the samples. Ten mono frames give 36 + 20 = 56.
    put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, channels, 2);
    put(out, sampleRate, 4);
    put(out, sampleRate * channels * 2, 4);
    put(out, channels * 2, 2);
    put(out, 16, 2);
    out += "data";
    put(out, dataBytes, 4);
    for (int16_t sample : sineFrames(sampleRate, channels, frames, frequency, amplitude)) {
        put(out, static_cast<uint16_t>(sample), 2);
    }
    return out;
}

bool writeSineMp3(const std::string& path, int sampleRate, int channels, int frames,
                  double frequency, double amplitude) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        return false;
    }
    std::vector<int16_t> samples = sineFrames(sampleRate, channels, frames, frequency, amplitude);
    // The count is in frames, not samples: 100 stereo frames read 200 values from the vector.
    bool written = sf_writef_short(file, samples.data(), frames) == frames;
    // Closing comes first in the condition so that a short write still releases the file.
    return sf_close(file) == 0 && written;
}

}  // namespace testing_support
