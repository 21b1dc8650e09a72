// The silent, recording audio backend. With assets to check against, a request for a missing file
// plays nothing and is reported once per name.
#include "engine/audio/recording_audio_player.h"

#include <algorithm>
#include <utility>

#include "engine/assets/asset_files.h"
#include "engine/core/log.h"

namespace engine {

// Each request is recorded before it is acted on, so the record also holds requests that change
// nothing, such as a pause while no music plays. Music state is two flags, playing_ and paused_,
// which are never both true. available() decides for music and effects alike whether a name counts
// as playable, and accepts every name when there are no assets.
bool RecordingAudioPlayer::available(const std::string& name) {
    if (!assets_ || assets_->exists(name)) {
        return true;
    }
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), name) ==
        reportedMissing_.end()) {
        reportedMissing_.push_back(name);
        logPrintf(LogPriority::Warn, "audio", "cannot play \"%s\": no such asset", name.c_str());
    }
    return false;
}

void RecordingAudioPlayer::record(Request request) {
    // Dropping the oldest before the push keeps the size at kKeptRequests or less: with 4096 held,
    // one goes and one comes.
    if (requests_.size() == kKeptRequests) {
        requests_.pop_front();
    }
    requests_.push_back(std::move(request));
}

void RecordingAudioPlayer::playMusic(const std::string& name, bool loop) {
    record({Request::Kind::PlayMusic, name, loop});
    music_ = name;
    // music_ is set even for a missing asset, so music() can name a track that isMusicPlaying()
    // denies.
    playing_ = available(name);
    paused_ = false;
}

void RecordingAudioPlayer::stopMusic(bool release) {
    record({Request::Kind::StopMusic, "", false});
    if (release) {
        music_.clear();
    }
    playing_ = false;
    paused_ = false;
}

void RecordingAudioPlayer::pauseMusic() {
    record({Request::Kind::PauseMusic, "", false});
    // A second pause leaves paused_ set, so a single resume still restarts the music.
    if (playing_) {
        playing_ = false;
        paused_ = true;
    }
}

void RecordingAudioPlayer::resumeMusic() {
    record({Request::Kind::ResumeMusic, "", false});
    if (paused_) {
        playing_ = true;
        paused_ = false;
    }
}

unsigned RecordingAudioPlayer::playEffect(const std::string& name, bool loop, float pitch, float,
                                          float) {
    record({Request::Kind::PlayEffect, name, loop, pitch});
    // A missing asset uses up no id: good, missing, good returns 1, 0, 2.
    return available(name) ? nextEffect_++ : 0;
}

void RecordingAudioPlayer::vibrate(int milliseconds) {
    record({Request::Kind::Vibrate, "", false, 1.0f, milliseconds});
}

}  // namespace engine
