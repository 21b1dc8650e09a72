// A headless engine with a sound engine over its recording audio player, the effect rotation back
// at its start, and the sound and music trace events collected.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/audio/recording_audio_player.h"
#include "game/sound/game_sound.h"
#include "tests/support/headless_engine.h"

class SoundFixture : public ::testing::Test {
  public:
    using Kind = engine::RecordingAudioPlayer::Request::Kind;

    // "sound id=N" and "music file=F", in order.
    static std::vector<std::string> traced;
    // The pitch field of each traced sound event.
    static std::vector<float> pitches;

  protected:
    SoundFixture();
    ~SoundFixture() override;

    const std::deque<engine::RecordingAudioPlayer::Request>& requests() {
        return headless.platform().recordedAudio()->requests();
    }
    std::vector<Kind> requestKinds();
    // Writes a music file into the test's "music" folder, so the engine can play it.
    void addTrack(const std::string& name);

    testing_support::HeadlessEngine headless;
    GameSound* sound = nullptr;
};
