// Reading sound files (WAV and MP3, the kinds the game ships) as 16-bit interleaved frames,
// either piece by piece for streaming or whole for effects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SoundFile {
  public:
    // The opened file, or null with the reason in error; only mono and stereo WAV and MP3 files
    // are accepted.
    static std::unique_ptr<SoundFile> open(const std::string& path, std::string& error);
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // Reads up to frames frames into out (frames * channels samples); returns the frames read,
    // 0 at the end of the file.
    size_t read(int16_t* out, size_t frames);
    // Goes back to the first frame; false when the file cannot seek.
    bool rewind();

  private:
    struct Handle;
    SoundFile(Handle* handle, int channels, int sampleRate)
        : handle_(handle), channels_(channels), sampleRate_(sampleRate) {}

    Handle* handle_;
    int channels_;
    int sampleRate_;
};

struct DecodedSound {
    int channels = 0;
    int sampleRate = 0;
    std::vector<int16_t> samples;  // interleaved
};

// Far above the longest effect the game ships (a few seconds): about six minutes of 44.1 kHz
// stereo. Music is streamed and not bound by it.
constexpr size_t kMaxDecodedSoundBytes = size_t{64} << 20;

// The whole file, or nothing with the reason in error (also when it holds no frames, or more
// than kMaxDecodedSoundBytes of samples).
std::optional<DecodedSound> decodeSoundFile(const std::string& path, std::string& error);

}  // namespace engine
