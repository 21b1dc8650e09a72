// The audio player over OpenAL Soft: effects are decoded once and cached, then played on a small
// pool of sources; music is streamed on a source of its own. Without an audio device the player
// runs silently, keeping the same music state, so the game behaves the same with or without sound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_player.h"

namespace engine {

class AlDevice;
class AssetFiles;
class MusicStream;
class SoundFile;

class OpenALAudioPlayer : public AudioPlayer {
  public:
    // Plays through the device (null: none, which makes a silent player).
    OpenALAudioPlayer(const AssetFiles& assets, std::unique_ptr<AlDevice> device);
    ~OpenALAudioPlayer() override;
    OpenALAudioPlayer(const OpenALAudioPlayer&) = delete;
    OpenALAudioPlayer& operator=(const OpenALAudioPlayer&) = delete;

    void playMusic(const std::string& name, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_; }
    unsigned playEffect(const std::string& name, bool loop, float pitch, float pan,
                        float gain) override;

    // Keeps the music stream fed; call once per frame.
    void update();
    bool isSilent() const { return !device_; }
    // Mixes the next frames into interleaved float stereo (loopback players only; else empty).
    std::vector<float> render(size_t frames);

    static constexpr float kMusicGain = 0.5f;
    static constexpr size_t kEffectSources = 8;

  private:
    // The full path of the asset, or empty (logged once per name) when it is missing.
    std::string locate(const std::string& name);
    // The cached buffer for the effect, decoding it on first use; 0 when it cannot be played.
    unsigned effectBuffer(const std::string& name);
    // A free source of the pool, or the one that started longest ago.
    size_t pickSource();
    void reportOnce(const std::string& name, const std::string& problem);

    const AssetFiles& assets_;
    std::unique_ptr<AlDevice> device_;
    std::unique_ptr<MusicStream> music_;
    std::string musicName_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    std::map<std::string, unsigned> effects_;  // name -> AL buffer, 0 for unplayable files
    std::vector<unsigned> sources_;
    std::vector<unsigned> sourceEffect_;  // effect id last started on each source
    unsigned nextEffect_ = 1;
    std::vector<std::string> reported_;
};

// A player on the named output device (null: the default one); when none opens, a silent player,
// and the reason is logged once.
std::unique_ptr<OpenALAudioPlayer> createOpenALAudioPlayer(const AssetFiles& assets,
                                                           const char* deviceName = nullptr);
// A player that mixes into memory, rendered on demand with render(); null without loopback support.
std::unique_ptr<OpenALAudioPlayer> createLoopbackAudioPlayer(const AssetFiles& assets,
                                                             int sampleRate);

}  // namespace engine
