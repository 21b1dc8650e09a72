// The desktop's audio player: OpenAL output (silent when no device opens). The OpenAL player reads
// its files through the engine's own asset search, which exists only once the engine does, so the
// engine is given this forwarding player and the real one is attached right after.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_player.h"

namespace engine {

class AssetFiles;
class OpenALAudioPlayer;

class DesktopAudio : public AudioPlayer {
  public:
    DesktopAudio();
    ~DesktopAudio() override;

    // Opens the output device over the engine's assets; calls before it do nothing.
    void attach(const AssetFiles& assets);
    // Keeps the music stream fed; once per frame.
    void update();

    void playMusic(const std::string& name, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    unsigned playEffect(const std::string& name, bool loop, float pitch, float pan,
                        float gain) override;

  private:
    std::unique_ptr<OpenALAudioPlayer> player_;
};

}  // namespace engine
