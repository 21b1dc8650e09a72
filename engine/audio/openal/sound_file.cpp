// libsndfile behind SoundFile. The SNDFILE handle stays hidden so that only this file sees the
// library's header.
#include "engine/audio/openal/sound_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "engine/audio/openal/riff_check.h"

namespace engine {

struct SoundFile::Handle {
    SNDFILE* file;
};

namespace {

// The game's sounds are WAV effects and MP3 music. The library would read some twenty other
// formats as well; a file is handed to it only when it starts like one of the two, and is kept
// only when the library read it as one of them.
enum class Start { Wav, Mp3, Other, Unopened };

Start startOf(const std::string& path) {
    unsigned char head[12] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return Start::Unopened;
    }
    const size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    if (got == 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) {
        return Start::Wav;
    }
    const bool id3 = got >= 3 && std::memcmp(head, "ID3", 3) == 0;
    const bool frameSync = got >= 2 && head[0] == 0xff && (head[1] & 0xe0) == 0xe0;
    return id3 || frameSync ? Start::Mp3 : Start::Other;
}

bool isWavOrMp3(const SF_INFO& info) {
    const int major = info.format & SF_FORMAT_TYPEMASK;
    return major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_MPEG;
}

}  // namespace

std::unique_ptr<SoundFile> SoundFile::open(const std::string& path, std::string& error) {
    switch (startOf(path)) {
        case Start::Other:
            error = "not a WAV or MP3 file";
            return nullptr;
        case Start::Wav:
            // The library trusts the chunk sizes; a file that lies about them is refused first.
            if (const RiffProblem problem = checkRiffWaveFile(path); problem != RiffProblem::None) {
                error = std::string("malformed WAV file: ") + describeRiffProblem(problem);
                return nullptr;
            }
            break;
        case Start::Mp3:
        case Start::Unopened:  // the library says why it cannot open it
            break;
    }
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        error = sf_strerror(nullptr);
        return nullptr;
    }
    if (!isWavOrMp3(info)) {
        error = "not a WAV or MP3 file";
        sf_close(file);
        return nullptr;
    }
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
        error = "unsupported layout (" + std::to_string(info.channels) + " channels)";
        sf_close(file);
        return nullptr;
    }
    return std::unique_ptr<SoundFile>(
        new SoundFile(new Handle{file}, info.channels, info.samplerate));
}

SoundFile::~SoundFile() {
    sf_close(handle_->file);
    delete handle_;
}

size_t SoundFile::read(int16_t* out, size_t frames) {
    sf_count_t got = sf_readf_short(handle_->file, out, static_cast<sf_count_t>(frames));
    return got > 0 ? static_cast<size_t>(got) : 0;
}

bool SoundFile::rewind() {
    return sf_seek(handle_->file, 0, SEEK_SET) == 0;
}

std::optional<DecodedSound> decodeSoundFile(const std::string& path, std::string& error) {
    std::unique_ptr<SoundFile> file = SoundFile::open(path, error);
    if (!file) {
        return std::nullopt;
    }
    DecodedSound sound;
    sound.channels = file->channels();
    sound.sampleRate = file->sampleRate();
    // Frame counts in headers are not trusted (MP3 gives estimates): read until the end, or
    // until the samples would pass the limit.
    const size_t chunk = 16384;
    const size_t maxFrames = kMaxDecodedSoundBytes / sizeof(int16_t) / sound.channels;
    size_t frames = 0;
    for (;;) {
        const size_t want = std::min(chunk, maxFrames + 1 - frames);
        try {
            sound.samples.resize((frames + want) * sound.channels);
        } catch (const std::bad_alloc&) {
            error = "out of memory for the decoded sound";
            return std::nullopt;
        }
        size_t got = file->read(sound.samples.data() + frames * sound.channels, want);
        frames += got;
        if (frames > maxFrames) {
            error = "longer than " + std::to_string(kMaxDecodedSoundBytes >> 20) +
                    " MB of decoded samples";
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
    }
    sound.samples.resize(frames * sound.channels);
    if (frames == 0) {
        error = "no audio frames";
        return std::nullopt;
    }
    return sound;
}

}  // namespace engine
