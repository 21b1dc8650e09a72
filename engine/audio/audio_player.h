// The engine's simple audio player: one background-music channel (play, pause, resume, stop,
// is-playing) and fire-and-forget sound effects, both addressed by asset name; also the touch
// feedback that goes with them, a short vibration.
#pragma once

#include <string>
#include <vector>

namespace engine {

class AudioPlayer {
  public:
    virtual ~AudioPlayer() = default;
    virtual void playMusic(const std::string& name, bool loop) = 0;
    // Stops the music; keeps its decoded data unless release is set.
    virtual void stopMusic(bool release) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    // Returns an effect id (0 when nothing plays). pitch scales speed and pitch together (1.0 as
    // recorded, 2.0 an octave higher); a pitch that is not positive plays as 1.0.
    virtual unsigned playEffect(const std::string& name, bool loop, float pitch, float pan,
                                float gain) = 0;
    // A short vibration of the device, where it has one (phones in a browser); elsewhere nothing.
    virtual void vibrate(int /*milliseconds*/) {}
};

}  // namespace engine
