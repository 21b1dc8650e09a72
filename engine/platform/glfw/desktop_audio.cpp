// Forwarding to the OpenAL player once it is attached.
#include "engine/platform/glfw/desktop_audio.h"

#include "engine/audio/openal/openal_audio_player.h"

namespace engine {

// Defined here rather than in the header, where OpenALAudioPlayer is only forward-declared:
// destroying the unique_ptr needs the complete type.
DesktopAudio::DesktopAudio() = default;
DesktopAudio::~DesktopAudio() = default;

// A second call creates the new player first and then destroys the one it replaces.
void DesktopAudio::attach(const AssetFiles& assets) {
    player_ = createOpenALAudioPlayer(assets);
}

void DesktopAudio::update() {
    if (player_) {
        player_->update();
    }
}

void DesktopAudio::playMusic(const std::string& name, bool loop) {
    if (player_) {
        player_->playMusic(name, loop);
    }
}

void DesktopAudio::stopMusic(bool release) {
    if (player_) {
        player_->stopMusic(release);
    }
}

void DesktopAudio::pauseMusic() {
    if (player_) {
        player_->pauseMusic();
    }
}

void DesktopAudio::resumeMusic() {
    if (player_) {
        player_->resumeMusic();
    }
}

bool DesktopAudio::isMusicPlaying() const {
    return player_ && player_->isMusicPlaying();
}

unsigned DesktopAudio::playEffect(const std::string& name, bool loop, float pitch, float pan,
                                  float gain) {
    // Before attach the result is 0 and nothing is queued: an effect asked for too early is
    // dropped, not played once the device opens.
    return player_ ? player_->playEffect(name, loop, pitch, pan, gain) : 0;
}

}  // namespace engine
