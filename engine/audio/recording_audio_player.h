// The silent audio backend: plays nothing and records the newest requests, so tests and traces can
// see what the game asked for; older ones are dropped, so a long headless run stays in flat memory.
// Music counts as playing once started on an existing asset, until it is paused or stopped.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/audio_player.h"

namespace engine {

class AssetFiles;

class RecordingAudioPlayer : public AudioPlayer {
  public:
    struct Request {
        enum class Kind { PlayMusic, StopMusic, PauseMusic, ResumeMusic, PlayEffect, Vibrate };
        Kind kind;
        std::string name;  // PlayMusic and PlayEffect only
        bool loop = false;
        float pitch = 1.0f;    // PlayEffect only
        int milliseconds = 0;  // Vibrate only
    };

    // With assets, requests for missing files are recorded but play nothing (logged once each).
    explicit RecordingAudioPlayer(const AssetFiles* assets = nullptr) : assets_(assets) {}

    void playMusic(const std::string& name, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return playing_; }
    unsigned playEffect(const std::string& name, bool loop, float pitch, float pan,
                        float gain) override;
    void vibrate(int milliseconds) override;

    // How many of the newest requests are kept.
    static constexpr std::size_t kKeptRequests = 4096;

    const std::deque<Request>& requests() const { return requests_; }
    // The music last started; empty after a stop that released it.
    const std::string& music() const { return music_; }
    void clear() { requests_.clear(); }

  private:
    bool available(const std::string& name);
    void record(Request request);

    const AssetFiles* assets_;
    std::deque<Request> requests_;
    std::vector<std::string> reportedMissing_;
    std::string music_;
    bool playing_ = false;
    bool paused_ = false;
    unsigned nextEffect_ = 1;
};

}  // namespace engine
