// libsndfile behind SoundFile. The SNDFILE handle stays hidden so that only this file sees the
// library's header.
#include "engine/audio/openal/sound_file.h"

#include <sndfile.h>

#include <algorithm>
#include <new>

namespace engine {

struct SoundFile::Handle {
    SNDFILE* file;
};

std::unique_ptr<SoundFile> SoundFile::open(const std::string& path, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        error = sf_strerror(nullptr);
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
