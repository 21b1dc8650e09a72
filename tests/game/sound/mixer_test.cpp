// The mixer calls: paths copied into 32-byte buffers and cut when longer, the engine requests the
// playing calls make, and silence without an engine.
#include <cstring>
#include <string>

#include "tests/game/sound/sound_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using MixerTest = SoundFixture;

TEST(MixerLoadTest, LoadersCopyThePathAndCutOneThatDoesNotFit) {
    struct Case {
        std::string path;
        std::string kept;
    };
    // 31 characters and the terminating zero fill the 32-byte buffer exactly, so this path is kept
    // whole. One more character is the shortest path that gets cut.
    const std::string exact(31, 'a');
    const Case cases[] = {{"", ""},
                          {"beep.wav", "beep.wav"},
                          {exact, exact},
                          {exact + "b", exact},
                          {std::string(200, 'c'), std::string(31, 'c')}};
    for (const Case& c : cases) {
        // Both loaders have the same signature and return the same buffer type, so one loop tests
        // them, and Mix_FreeMusic releases the result of either.
        for (Mix_Music* (*load)(const char*) : {Mix_LoadWAV, Mix_LoadMUS}) {
            // A fresh capture for each load keeps the count to that one call: one message for a
            // cut path, none for a path that fits.
            testing_support::LogCapture log;
            Mix_Music* buffer = load(c.path.c_str());
            ASSERT_NE(buffer, nullptr);
            EXPECT_EQ(std::string(buffer->path), c.kept) << c.path;
            EXPECT_EQ(log.countContaining("path cut"), c.kept == c.path ? 0u : 1u) << c.path;
            Mix_FreeMusic(buffer);
        }
    }
    // A null path still yields a buffer, with an empty path, that the caller must free. Both free
    // functions accept null.
    Mix_Music* none = Mix_LoadWAV(nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_STREQ(none->path, "");
    Mix_FreeChunk(none);
    Mix_FreeChunk(nullptr);
    Mix_FreeMusic(nullptr);
}

TEST_F(MixerTest, PlayingCallsBecomeEngineRequests) {
    addTrack("5.mp3");
    Mix_Music* effect = Mix_LoadWAV("beep.wav");
    Mix_Music* track = Mix_LoadMUS("5.mp3");
    EXPECT_EQ(Mix_PlayChannel(3, effect, 7), 0);
    // A null effect reports success and a null track reports -1, yet neither leaves an entry in
    // the request list checked below.
    EXPECT_EQ(Mix_PlayChannel(-1, nullptr, 0), 0);
    EXPECT_EQ(Mix_PlayMusic(nullptr, 0), -1);
    EXPECT_EQ(Mix_PlayMusic(track, 0), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    Mix_PauseMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    Mix_ResumeMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_HaltMusic(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    ASSERT_EQ(requestKinds(),
              (std::vector<Kind>{Kind::PlayEffect, Kind::PlayMusic, Kind::PauseMusic,
                                 Kind::ResumeMusic, Kind::StopMusic}));
    EXPECT_EQ(requests()[0].name, "beep.wav");
    EXPECT_FALSE(requests()[0].loop);
    EXPECT_EQ(requests()[1].name, "5.mp3");
    // The last argument of the play calls does not decide looping: the effect was given 7 and
    // plays once, the track was given 0 and loops.
    EXPECT_TRUE(requests()[1].loop);
    // Halting keeps the track loaded in the engine.
    EXPECT_EQ(headless.platform().recordedAudio()->music(), "5.mp3");
    Mix_FreeChunk(effect);
    Mix_FreeMusic(track);
}

TEST(MixerNoEngineTest, WithoutAnEngineNothingPlays) {
    EXPECT_EQ(Mix_PlayChannel(-1, nullptr, 0), 0);
    EXPECT_EQ(Mix_HaltMusic(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // With no engine the music reads as paused and not playing, the same pair of answers as after
    // Mix_PauseMusic above.
    EXPECT_EQ(Mix_PausedMusic(), 1);
    Mix_PauseMusic();
    Mix_ResumeMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

}  // namespace
