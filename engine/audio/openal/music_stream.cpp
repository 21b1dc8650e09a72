// The music stream's buffer queue. A streaming source stops by itself when every queued buffer
// has played, so whether the track is still meant to play is tracked here, not asked of OpenAL.
#include "engine/audio/openal/music_stream.h"

namespace engine {

MusicStream::MusicStream(float gain) {
    alGenSources(1, &source_);
    alGenBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    alSourcef(source_, AL_GAIN, gain);
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
}

MusicStream::~MusicStream() {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
}

bool MusicStream::start(std::unique_ptr<SoundFile> file, bool loop) {
    stop(true);
    file_ = std::move(file);
    return restart(loop);
}

bool MusicStream::restart(bool loop) {
    stop(false);
    if (!file_ || !file_->rewind()) {
        return false;
    }
    loop_ = loop;
    drained_ = false;
    for (ALuint buffer : buffers_) {
        if (!fill(buffer)) {
            break;
        }
        alSourceQueueBuffers(source_, 1, &buffer);
    }
    ALint queued = 0;
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    active_ = queued > 0;
    if (active_) {
        alSourcePlay(source_);
    }
    return active_;
}

void MusicStream::pause() {
    if (active_) {
        alSourcePause(source_);
        paused_ = true;
    }
}

void MusicStream::resume() {
    if (!active_ || !paused_) {
        return;
    }
    paused_ = false;
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) {
        alSourcePlay(source_);
    } else {
        // It had run dry before the pause: replaying its queue would repeat old sound.
        update();
    }
}

void MusicStream::stop(bool release) {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    active_ = false;
    paused_ = false;
    if (release) {
        file_.reset();
    }
}

bool MusicStream::fill(ALuint buffer) {
    if (drained_ || !file_) {
        return false;
    }
    const int channels = file_->channels();
    scratch_.resize(kBufferFrames * channels);
    size_t frames = 0;
    bool rewound = false;
    while (frames < kBufferFrames) {
        size_t got = file_->read(scratch_.data() + frames * channels, kBufferFrames - frames);
        if (got > 0) {
            frames += got;
            rewound = false;
            continue;
        }
        // A rewind that yields nothing means an empty or unseekable file: stop instead of spinning.
        if (!loop_ || rewound || !file_->rewind()) {
            drained_ = true;
            break;
        }
        rewound = true;
    }
    if (frames == 0) {
        return false;
    }
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch_.data(),
                 static_cast<ALsizei>(frames * channels * sizeof(int16_t)), file_->sampleRate());
    return true;
}

bool MusicStream::update() {
    // A paused source that had run dry must stay silent until resumed.
    if (!active_ || paused_) {
        return active_;
    }
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        if (fill(buffer)) {
            alSourceQueueBuffers(source_, 1, &buffer);
        }
    }
    ALint state = 0;
    ALint queued = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    if (state == AL_STOPPED) {
        // Ran dry between two updates: go on with the refilled buffers, or end with the track.
        active_ = queued > 0;
        if (active_) {
            alSourcePlay(source_);
        }
    }
    return active_;
}

}  // namespace engine
