// The OpenAL audio player. All calls come from the main thread; update() is the only place where
// the music stream is refilled.
#include "engine/audio/openal/openal_audio_player.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <AL/al.h>

#include "engine/assets/asset_files.h"
#include "engine/audio/openal/al_device.h"
#include "engine/audio/openal/music_stream.h"
#include "engine/audio/openal/sound_file.h"
#include "engine/core/log.h"

namespace engine {

// Without a device the player stays usable but silent: music_ is null and sources_ empty, and the
// methods below go on tracking state without touching OpenAL.
OpenALAudioPlayer::OpenALAudioPlayer(const AssetFiles& assets, std::unique_ptr<AlDevice> device)
    : assets_(assets), device_(std::move(device)) {
    if (!device_) {
        return;
    }
    music_ = std::make_unique<MusicStream>(kMusicGain);
    sources_.resize(kEffectSources);
    sourceEffect_.assign(kEffectSources, 0);
    alGenSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    for (ALuint source : sources_) {
        // Positions are relative to the listener and distance does not weaken the sound, so a
        // source's position serves for panning alone.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
}

OpenALAudioPlayer::~OpenALAudioPlayer() {
    if (!device_) {
        return;
    }
    // The stream needs a current context to delete its source and buffers, so it goes while
    // device_ is still alive. The effect sources go before the effect buffers, because OpenAL
    // refuses to delete a buffer that is still attached to a source.
    music_.reset();
    for (ALuint source : sources_) {
        alSourceStop(source);
    }
    alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    for (const auto& effect : effects_) {
        // A 0 marks an effect that could not be loaded and has no buffer to delete.
        if (effect.second) {
            alDeleteBuffers(1, &effect.second);
        }
    }
}

// Keyed by name alone: after the first report, a different problem with the same name is not
// logged.
void OpenALAudioPlayer::reportOnce(const std::string& name, const std::string& problem) {
    if (std::find(reported_.begin(), reported_.end(), name) != reported_.end()) {
        return;
    }
    reported_.push_back(name);
    logPrintf(LogPriority::Warn, "audio", "cannot play \"%s\": %s", name.c_str(), problem.c_str());
}

std::string OpenALAudioPlayer::locate(const std::string& name) {
    std::optional<std::string> path = assets_.resolve(name);
    if (!path) {
        reportOnce(name, "no such asset");
        return "";
    }
    return *path;
}

void OpenALAudioPlayer::playMusic(const std::string& name, bool loop) {
    musicPaused_ = false;
    // With no device, music counts as playing as soon as its asset is found. update() leaves that
    // state alone, so even a track that does not loop "plays" until it is paused or stopped.
    if (!music_) {
        musicName_ = name;
        musicPlaying_ = !locate(name).empty();
        return;
    }
    // The same track is rewound without opening its file again. If the stream has no file or
    // cannot rewind it, restart() fails and the code below opens it afresh.
    if (name == musicName_ && music_->restart(loop)) {
        musicPlaying_ = true;
        return;
    }
    musicName_ = name;
    // Cleared before the lookups so that each early return below leaves the state at "not
    // playing".
    musicPlaying_ = false;
    std::string path = locate(name);
    if (path.empty()) {
        music_->stop(true);
        return;
    }
    std::string error;
    std::unique_ptr<SoundFile> file = SoundFile::open(path, error);
    if (!file) {
        music_->stop(true);
        reportOnce(name, error);
        return;
    }
    musicPlaying_ = music_->start(std::move(file), loop);
    if (!musicPlaying_) {
        reportOnce(name, "no audio frames");
    }
}

void OpenALAudioPlayer::stopMusic(bool release) {
    if (music_) {
        music_->stop(release);
    }
    // Without release the name is kept along with the stream's open file, so playing the same
    // track again takes the quick restart path.
    if (release) {
        musicName_.clear();
    }
    musicPlaying_ = false;
    musicPaused_ = false;
}

void OpenALAudioPlayer::pauseMusic() {
    if (!musicPlaying_) {
        return;
    }
    if (music_) {
        music_->pause();
    }
    // Clearing this also makes update() skip the stream while it is paused.
    musicPlaying_ = false;
    musicPaused_ = true;
}

// Acts only after a pauseMusic() that took effect. Stopping or starting music clears the flag, so
// a late resume cannot revive an old track.
void OpenALAudioPlayer::resumeMusic() {
    if (!musicPaused_) {
        return;
    }
    if (music_) {
        music_->resume();
    }
    musicPlaying_ = true;
    musicPaused_ = false;
}

// Must be called regularly, since the stream holds only a few short buffers. The stream returns
// false once its track is over, which is how isMusicPlaying can turn false by itself.
void OpenALAudioPlayer::update() {
    if (music_ && musicPlaying_) {
        musicPlaying_ = music_->update();
    }
}

// Decodes each effect once and keeps its buffer for the player's life.
unsigned OpenALAudioPlayer::effectBuffer(const std::string& name) {
    auto cached = effects_.find(name);
    if (cached != effects_.end()) {
        return cached->second;
    }
    ALuint buffer = 0;
    std::string path = locate(name);
    if (!path.empty()) {
        std::string error;
        std::optional<DecodedSound> sound = decodeSoundFile(path, error);
        if (sound) {
            alGenBuffers(1, &buffer);
            alBufferData(buffer, sound->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                         sound->samples.data(),
                         static_cast<ALsizei>(sound->samples.size() * sizeof(int16_t)),
                         sound->sampleRate);
        } else {
            reportOnce(name, error);
        }
    }
    // A failure is stored as 0 too, so a broken or missing effect is not looked up again on later
    // plays, even if its file appears afterwards.
    effects_[name] = buffer;
    return buffer;
}

// Takes the first source that is neither playing nor paused. When all are busy it takes the one
// with the lowest effect id, the longest running: ids 7, 5, 9 give slot 1. A looping effect can be
// cut off this way as well.
size_t OpenALAudioPlayer::pickSource() {
    size_t oldest = 0;
    for (size_t i = 0; i < sources_.size(); ++i) {
        ALint state = 0;
        alGetSourcei(sources_[i], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING && state != AL_PAUSED) {
            return i;
        }
        if (sourceEffect_[i] < sourceEffect_[oldest]) {
            oldest = i;
        }
    }
    return oldest;
}

unsigned OpenALAudioPlayer::playEffect(const std::string& name, bool loop, float pitch, float pan,
                                       float gain) {
    // Without a device an existing asset still gets a fresh id, so callers see the same kind of
    // result as with sound.
    if (!device_) {
        return locate(name).empty() ? 0 : nextEffect_++;
    }
    ALuint buffer = effectBuffer(name);
    if (!buffer) {
        return 0;
    }
    size_t slot = pickSource();
    ALuint source = sources_[slot];
    // OpenAL refuses to change the buffer of a playing or paused source, so a reused one is
    // stopped first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // OpenAL refuses a pitch that is not positive and would keep the source's previous one.
    alSourcef(source, AL_PITCH, std::isfinite(pitch) && pitch > 0.0f ? pitch : 1.0f);
    alSourcef(source, AL_GAIN, gain);
    // Pan moves a mono effect along a half circle in front of the listener (stereo ones stay put).
    float side = std::clamp(pan, -1.0f, 1.0f);
    // The position keeps a distance of 1: pan 0 gives (0, 0, -1), pan 0.6 gives (0.6, 0, -0.8) and
    // pan 1 gives (1, 0, 0). The clamp above keeps the root's argument from going negative.
    alSource3f(source, AL_POSITION, side, 0.0f, -std::sqrt(1.0f - side * side));
    alSourcePlay(source);
    // The id doubles as the start order that pickSource() compares.
    sourceEffect_[slot] = nextEffect_;
    return nextEffect_++;
}

std::vector<float> OpenALAudioPlayer::render(size_t frames) {
    return device_ ? device_->render(frames) : std::vector<float>{};
}

// Gives a player even when no device opens, a silent one, so the caller need not handle null.
std::unique_ptr<OpenALAudioPlayer> createOpenALAudioPlayer(const AssetFiles& assets,
                                                           const char* deviceName) {
    std::unique_ptr<AlDevice> device = AlDevice::openOutput(deviceName);
    if (!device) {
        logPrintf(LogPriority::Warn, "audio", "no audio device could be opened; sound is off");
    }
    return std::make_unique<OpenALAudioPlayer>(assets, std::move(device));
}

// Unlike the output version this gives null without a device, since a silent player would have
// nothing to render.
std::unique_ptr<OpenALAudioPlayer> createLoopbackAudioPlayer(const AssetFiles& assets,
                                                             int sampleRate) {
    std::unique_ptr<AlDevice> device = AlDevice::openLoopback(sampleRate);
    return device ? std::make_unique<OpenALAudioPlayer>(assets, std::move(device)) : nullptr;
}

}  // namespace engine
