// The silent, recording audio backend. With assets to check against, a request for a missing file
// plays nothing and is reported once per name.
#include "engine/audio/recording_audio_player.h"

#include <algorithm>

#include "engine/assets/asset_files.h"
#include "engine/core/log.h"

namespace engine {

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

void RecordingAudioPlayer::playMusic(const std::string& name, bool loop) {
    requests_.push_back({Request::Kind::PlayMusic, name, loop});
    music_ = name;
    playing_ = available(name);
    paused_ = false;
}

void RecordingAudioPlayer::stopMusic(bool release) {
    requests_.push_back({Request::Kind::StopMusic, "", false});
    if (release) {
        music_.clear();
    }
    playing_ = false;
    paused_ = false;
}

void RecordingAudioPlayer::pauseMusic() {
    requests_.push_back({Request::Kind::PauseMusic, "", false});
    if (playing_) {
        playing_ = false;
        paused_ = true;
    }
}

void RecordingAudioPlayer::resumeMusic() {
    requests_.push_back({Request::Kind::ResumeMusic, "", false});
    if (paused_) {
        playing_ = true;
        paused_ = false;
    }
}

unsigned RecordingAudioPlayer::playEffect(const std::string& name, bool loop, float pitch, float,
                                          float) {
    requests_.push_back({Request::Kind::PlayEffect, name, loop, pitch});
    return available(name) ? nextEffect_++ : 0;
}

void RecordingAudioPlayer::vibrate(int milliseconds) {
    requests_.push_back({Request::Kind::Vibrate, "", false, 1.0f, milliseconds});
}

}  // namespace engine
