// libsndfile glue. Samples are rounded to 16 bits here so that WAV and MP3 get the same input.
#include "tools/synth/audio_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "tools/synth/voice.h"

namespace synth {

void normalise(std::vector<float>& samples, double peakDb) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    // Silence has no peak to scale from; going on would divide by zero.
    if (peak <= 0)
        return;
    // Decibels become a linear factor first: -6 dB is about 0.501, so a peak of 0.25 gives a scale
    // of about 2.005.
    const double scale = std::pow(10.0, peakDb / 20.0) / peak;
    for (float& s : samples)
        s = static_cast<float>(s * scale);
}

bool writeSound(const std::string& path, const std::vector<float>& samples) {
    // The match is case-sensitive, and every other path gets WAV.
    const bool mp3 = path.size() > 4 && path.compare(path.size() - 4, 4, ".mp3") == 0;
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = 1;
    info.format =
        mp3 ? (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "synth: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    if (mp3) {
        int mode = SF_BITRATE_MODE_CONSTANT;
        // The encoder takes its mode and level before the first samples are written, so these
        // calls must stay ahead of sf_write_short.
        sf_command(file, SFC_SET_BITRATE_MODE, &mode, sizeof mode);
        double level = 0.6;  // about 128 kbit/s: plenty for soft pads, small files
        sf_command(file, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level);
    }
    std::vector<short> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Clamping first keeps the product within a short: 1.0 gives 32767, -1.0 gives -32767 and
        // 0.5 rounds to 16384.
        const double s = std::clamp(static_cast<double>(samples[i]), -1.0, 1.0);
        pcm[i] = static_cast<short>(std::lround(s * 32767.0));
    }
    const sf_count_t written =
        sf_write_short(file, pcm.data(), static_cast<sf_count_t>(pcm.size()));
    // Closed before the count is checked, so that a short write does not leak the handle.
    sf_close(file);
    if (written != static_cast<sf_count_t>(pcm.size())) {
        std::fprintf(stderr, "synth: short write to %s\n", path.c_str());
        return false;
    }
    return true;
}

bool readStat(const std::string& path, SoundStat& stat) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        std::fprintf(stderr, "synth: cannot read %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    // Reads count frames, and a frame holds one sample per channel: stereo needs 8192 floats for
    // 4096 frames.
    std::vector<float> block(4096 * static_cast<size_t>(info.channels));
    float peak = 0;
    sf_count_t frames = 0, got;
    while ((got = sf_readf_float(file, block.data(), 4096)) > 0) {
        frames += got;
        for (sf_count_t i = 0; i < got * info.channels; ++i)
            peak = std::max(peak, std::fabs(block[i]));
    }
    sf_close(file);
    stat.seconds = info.samplerate > 0 ? static_cast<double>(frames) / info.samplerate : 0;
    // A peak of 0.5 gives about -6.02; silence gets -200 because the logarithm of zero is not
    // finite.
    stat.peakDb = peak > 0 ? 20.0 * std::log10(peak) : -200;
    return true;
}

}  // namespace synth
