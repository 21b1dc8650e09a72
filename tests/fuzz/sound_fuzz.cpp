// libFuzzer harness for sound files: any bytes as an effect or music file, decoded through the
// same calls the audio player makes (libsndfile reads by path, so each input is written to one
// scratch file first). Decoding must never crash or overflow; what decodes must be well formed.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/openal/sound_file.h"

namespace {

const std::string& scratchPath() {
    static const std::string path = [] {
        const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return std::string(dir) + "/tandrelle_sound_fuzz_" + std::to_string(getpid());
    }();
    return path;
}

bool writeScratch(const uint8_t* data, size_t size) {
    const int fd = open(scratchPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        return false;
    }
    const bool written = size == 0 || write(fd, data, size) == static_cast<ssize_t>(size);
    close(fd);
    return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!writeScratch(data, size)) {
        std::abort();
    }
    std::string error;
    // An effect: the whole file at once.
    const auto sound = engine::decodeSoundFile(scratchPath(), error);
    if (sound) {
        if ((sound->channels != 1 && sound->channels != 2) || sound->sampleRate <= 0 ||
            sound->samples.empty() || sound->samples.size() % sound->channels != 0 ||
            sound->samples.size() * sizeof(int16_t) > engine::kMaxDecodedSoundBytes) {
            std::abort();
        }
    } else if (error.empty()) {
        std::abort();
    }
    // Music: a few pieces, back to the start, and a piece again.
    auto stream = engine::SoundFile::open(scratchPath(), error);
    if (stream) {
        std::vector<int16_t> piece(4096 * static_cast<size_t>(stream->channels()));
        for (int i = 0; i < 3 && stream->read(piece.data(), 4096) > 0; ++i) {
        }
        if (stream->rewind()) {
            stream->read(piece.data(), 4096);
        }
    }
    unlink(scratchPath().c_str());
    return 0;
}
