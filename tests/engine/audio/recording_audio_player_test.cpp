// The recording audio player: what it records, when music counts as playing, and missing files.
#include "engine/audio/recording_audio_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_files.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::RecordingAudioPlayer;
using Kind = RecordingAudioPlayer::Request::Kind;

// Gives each test a folder with one track and one effect, and a player that looks names up there.
// Names outside these two stand for missing files.
class AudioFixture : public ::testing::Test {
  protected:
    AudioFixture() {
        testing_support::writeFile(dir.file("music/1.mp3"), "track");
        testing_support::writeFile(dir.file("sounds/beep.wav"), "beep");
        assets.addRoot(dir.path());
        assets.setSearchPaths({"music", "sounds"});
    }
    testing_support::TempDir dir;
    engine::AssetFiles assets;
    // Declared after assets because it is built with a pointer to it; members are destroyed in
    // reverse order, so the pointer stays valid for the player's whole life.
    RecordingAudioPlayer player{&assets};
};

TEST_F(AudioFixture, EveryRequestIsRecordedInOrder) {
    player.playMusic("1.mp3", true);
    player.pauseMusic();
    player.resumeMusic();
    // Ids of effects that play count up from 1, which leaves 0 free to mean that nothing was
    // played.
    EXPECT_EQ(player.playEffect("beep.wav", false, 1.0f, 0.0f, 1.0f), 1u);
    EXPECT_EQ(player.playEffect("beep.wav", true, 1.5f, 0.0f, 1.0f), 2u);
    player.stopMusic(false);
    // A reference to the player's own list, not a copy, which is why the vibrate request below
    // shows up as r[6] without asking again.
    const auto& r = player.requests();
    ASSERT_EQ(r.size(), 6u);
    const Kind kinds[] = {Kind::PlayMusic,  Kind::PauseMusic, Kind::ResumeMusic,
                          Kind::PlayEffect, Kind::PlayEffect, Kind::StopMusic};
    for (size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].kind, kinds[i]) << i;
    }
    EXPECT_EQ(r[0].name, "1.mp3");
    EXPECT_TRUE(r[0].loop);
    EXPECT_EQ(r[3].name, "beep.wav");
    EXPECT_FALSE(r[3].loop);
    EXPECT_TRUE(r[4].loop);
    EXPECT_EQ(r[3].pitch, 1.0f);
    EXPECT_EQ(r[4].pitch, 1.5f);
    player.vibrate(12);
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[6].kind, Kind::Vibrate);
    EXPECT_EQ(r[6].milliseconds, 12);
    player.clear();
    EXPECT_TRUE(player.requests().empty());
}

// Each case replays a list of steps and checks the state after the last. Resume brings music back
// only from a pause: after a stop, even one that followed a pause, or with nothing played, it has
// no effect.
TEST_F(AudioFixture, MusicPlaysFromPlayUntilPauseOrStop) {
    const struct {
        const char* name;
        std::vector<Kind> steps;
        bool playing;
    } cases[] = {
        {"nothing yet", {}, false},
        {"played", {Kind::PlayMusic}, true},
        {"paused", {Kind::PlayMusic, Kind::PauseMusic}, false},
        {"resumed", {Kind::PlayMusic, Kind::PauseMusic, Kind::ResumeMusic}, true},
        {"stopped", {Kind::PlayMusic, Kind::StopMusic}, false},
        {"resume after stop", {Kind::PlayMusic, Kind::StopMusic, Kind::ResumeMusic}, false},
        {"resume without pause", {Kind::ResumeMusic}, false},
        {"paused then stopped",
         {Kind::PlayMusic, Kind::PauseMusic, Kind::StopMusic, Kind::ResumeMusic},
         false},
        {"played again after stop", {Kind::PlayMusic, Kind::StopMusic, Kind::PlayMusic}, true},
    };
    for (const auto& c : cases) {
        // A new player per case, so no music state carries over from the case before.
        RecordingAudioPlayer p(&assets);
        for (Kind step : c.steps) {
            switch (step) {
                case Kind::PlayMusic:
                    p.playMusic("1.mp3", true);
                    break;
                case Kind::PauseMusic:
                    p.pauseMusic();
                    break;
                case Kind::ResumeMusic:
                    p.resumeMusic();
                    break;
                case Kind::StopMusic:
                    p.stopMusic(false);
                    break;
                // None of the step lists use these two; they are named to complete the switch.
                case Kind::PlayEffect:
                case Kind::Vibrate:
                    break;
            }
        }
        EXPECT_EQ(p.isMusicPlaying(), c.playing) << c.name;
    }
}

TEST_F(AudioFixture, AMissingFileIsRecordedPlaysNothingAndIsLoggedOncePerName) {
    testing_support::LogCapture log;
    player.playMusic("1.mp3", true);
    player.playMusic("9.mp3", true);
    // The failed request still ends the track that was playing, and the resume below must not
    // bring 1.mp3 back.
    EXPECT_FALSE(player.isMusicPlaying());
    player.resumeMusic();
    EXPECT_FALSE(player.isMusicPlaying());
    player.playMusic("9.mp3", true);
    EXPECT_EQ(player.playEffect("gone.wav", false, 1, 0, 1), 0u);
    EXPECT_EQ(player.playEffect("gone.wav", false, 1, 0, 1), 0u);
    // Three playMusic calls, one resume and two effects make six: failed requests are recorded
    // like the others.
    EXPECT_EQ(player.requests().size(), 6u);
    EXPECT_EQ(log.countContaining("\"9.mp3\""), 1u);
    EXPECT_EQ(log.countContaining("\"gone.wav\""), 1u);
    // Four requests failed, but they name only two files, so there are two lines.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(AudioFixture, OnlyTheNewestRequestsAreKept) {
    const std::size_t kept = RecordingAudioPlayer::kKeptRequests;
    // The durations number the requests from 0 to kept + 9. Ten too many are made, so 0 to 9 fall
    // out at the front and the oldest left is 10.
    for (std::size_t i = 0; i < kept + 10; ++i) {
        player.vibrate(static_cast<int>(i));
    }
    ASSERT_EQ(player.requests().size(), kept);
    EXPECT_EQ(player.requests().front().milliseconds, 10);
    EXPECT_EQ(player.requests().back().milliseconds, static_cast<int>(kept + 9));
}

// A plain stop keeps the track's name; a stop with release clears it.
TEST_F(AudioFixture, StopWithReleaseForgetsTheTrack) {
    player.playMusic("1.mp3", true);
    EXPECT_EQ(player.music(), "1.mp3");
    player.stopMusic(false);
    EXPECT_EQ(player.music(), "1.mp3");
    player.stopMusic(true);
    EXPECT_EQ(player.music(), "");
}

// Without an asset lookup the player cannot tell a missing file, so music plays and effects get a
// nonzero id whatever the name.
TEST(RecordingAudioPlayer, WithoutAssetsEveryNameCountsAsPresent) {
    RecordingAudioPlayer player;
    player.playMusic("anything.mp3", false);
    EXPECT_TRUE(player.isMusicPlaying());
    EXPECT_NE(player.playEffect("anything.wav", false, 1, 0, 1), 0u);
}

}  // namespace
