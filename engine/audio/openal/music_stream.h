// One streamed music track on its own OpenAL source: a few short buffers are kept queued and
// refilled from the file as they drain. Looping rewinds the file inside the buffer being filled,
// so the end of the track runs straight into its start without a gap.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <AL/al.h>

#include "engine/audio/openal/sound_file.h"

namespace engine {

class MusicStream {
  public:
    // Needs a current OpenAL context for its whole life.
    explicit MusicStream(float gain);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Plays the file from its start; false when it has nothing to play.
    bool start(std::unique_ptr<SoundFile> file, bool loop);
    // Plays the current file again from its start.
    bool restart(bool loop);
    void pause();
    void resume();
    // Silences the track; release also closes its file.
    void stop(bool release);
    // Refills drained buffers and restarts the source if it ran dry; false once the track is over.
    bool update();

  private:
    // Fills the buffer with the next frames; false when the file has none left.
    bool fill(ALuint buffer);

    static constexpr size_t kBufferFrames = 4096;
    ALuint source_ = 0;
    std::array<ALuint, 4> buffers_{};
    std::unique_ptr<SoundFile> file_;
    std::vector<int16_t> scratch_;
    bool loop_ = false;
    bool drained_ = false;  // the file has given its last frames
    bool active_ = false;
    bool paused_ = false;
};

}  // namespace engine
