// The web page's audio player: HTMLAudioElements made from the preloaded files, one looping music
// element and a fresh element per effect. Browsers refuse to play before the player's first
// gesture, and a touchstart does not count, so playing waits for the first touchend, mouse press,
// key or click: effects asked for before it are dropped, music asked for before it starts then.
// The game sounds a button on its press, so on a touch screen the very first press is silent. The
// elements' state lives on the page as Module.webAudio, where tests can read it. Files the page
// fetches after its start (the music) are played once they arrive.
#pragma once

#include <set>
#include <string>

#include "engine/audio/audio_player.h"

namespace engine {

class AssetFiles;

class WebAudioPlayer : public AudioPlayer {
  public:
    // Installs the page's side (the unlock on the first gesture).
    WebAudioPlayer();

    // Names are resolved through the engine's assets, which exist only once the engine does; calls
    // before this play nothing.
    void attach(const AssetFiles& assets) { assets_ = &assets; }

    void playMusic(const std::string& name, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    // Pan is not offered by audio elements; it is ignored (said once in the log).
    // The pitch is the element's playback rate (0.25 to 4), with the pitch correction off.
    unsigned playEffect(const std::string& name, bool loop, float pitch, float pan,
                        float gain) override;
    // navigator.vibrate, after the first gesture and where the browser has it.
    void vibrate(int milliseconds) override;

  private:
    // The preloaded file's path for a name; empty (logged once per name) when there is none.
    std::string resolve(const std::string& name);

    const AssetFiles* assets_ = nullptr;
    std::set<std::string> reportedMissing_;
    unsigned lastEffect_ = 0;
    bool reportedPan_ = false;
};

}  // namespace engine
