// The OpenAL player rendered through a loopback device: effects and music must really reach the
// mix, pause must silence the music, a looping track must run on across its loop point, and bad
// files or a missing device must leave a working, quiet player.
#include "engine/audio/openal/openal_audio_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_files.h"
#include "tests/engine/audio_openal/sound_fixtures.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::OpenALAudioPlayer;
using testing_support::LogCapture;
using testing_support::sineWav;
using testing_support::TempDir;

constexpr int kRate = 44100;
// 8820 frames.
constexpr int kEffectFrames = kRate / 5;  // 0.2 s
// 11025 frames are two buffers of 4096 and 2833 frames more, so the loop point falls inside a
// buffer, where a gap would show.
constexpr int kMusicFrames = kRate / 4;   // 0.25 s, not a whole number of stream buffers
constexpr size_t kStreamSpan = 4 * 4096;  // more than the music stream keeps queued

// Collects rendered output and measures it. Samples alternate left and right, so a frame is two
// entries and the loops step by 2.
struct Mix {
    std::vector<float> samples;  // interleaved stereo

    // Channel 0 is left and 1 is right. The result is the largest magnitude, 0 for an empty mix.
    float peak(size_t channel) const {
        float most = 0.0f;
        for (size_t i = channel; i < samples.size(); i += 2) {
            most = std::max(most, std::fabs(samples[i]));
        }
        return most;
    }
    float peak() const { return std::max(peak(0), peak(1)); }
    // Sign changes of the left channel: twice the frequency times the duration of a tone.
    size_t zeroCrossings() const {
        // Starts at the second frame and compares each with the one before it. A sample of exactly
        // zero counts as positive, so touching zero from above adds no crossing.
        size_t n = 0;
        for (size_t i = 2; i < samples.size(); i += 2) {
            n += (samples[i - 2] < 0.0f) != (samples[i] < 0.0f);
        }
        return n;
    }
    size_t soundingFrames() const {
        size_t n = 0;
        for (size_t i = 0; i + 1 < samples.size(); i += 2) {
            n += samples[i] != 0.0f || samples[i + 1] != 0.0f;
        }
        return n;
    }
    // The longest run of frames that are silent on both channels.
    size_t longestSilence() const {
        // Any sounding sample on either side resets the run; the maximum is updated on each frame,
        // so silence that lasts to the end counts too.
        size_t longest = 0;
        size_t run = 0;
        for (size_t i = 0; i + 1 < samples.size(); i += 2) {
            run = (samples[i] == 0.0f && samples[i + 1] == 0.0f) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    }
};

// Writes the shared sound files, then opens a player on a loopback device, where time passes only
// as the test asks for frames. This makes the checks independent of the machine's speed.
class OpenALPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // 441 Hz at 44100 frames a second gives a period of exactly 100 frames.
        write("beep.wav", sineWav(kRate, 1, kEffectFrames, 441.0, 0.5));
        write("music.wav", sineWav(kRate, 2, kMusicFrames, 441.0, 0.5));
        write("corrupt.wav", "RIFF and WAVE, but nothing a decoder can read");
        // A valid header with zero frames: it opens as a sound file but has nothing to play.
        write("empty.wav", sineWav(kRate, 1, 0, 441.0, 0.5));
        assets_.addRoot(dir_.path());
        player_ = engine::createLoopbackAudioPlayer(assets_, kRate);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use player_
        // unchecked.
        ASSERT_TRUE(player_) << "no OpenAL loopback device";
    }

    void write(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(testing_support::writeFile(dir_.file(name), bytes));
    }

    // Renders the frames the way a running game would: an update before every short period.
    Mix render(size_t frames) {
        Mix mix;
        while (frames > 0) {
            // 2500 frames, for example, are rendered as 1024, 1024 and 452. The update before each
            // part lets the music stream refill its queue; one long render without updates could
            // run it dry.
            size_t period = std::min<size_t>(frames, 1024);
            player_->update();
            std::vector<float> part = player_->render(period);
            mix.samples.insert(mix.samples.end(), part.begin(), part.end());
            frames -= period;
        }
        return mix;
    }

    // The player is made from assets_ and so is declared last and destroyed first.
    TempDir dir_;
    engine::AssetFiles assets_;
    std::unique_ptr<OpenALAudioPlayer> player_;
};

TEST_F(OpenALPlayerTest, EffectSoundsOnceAndThenEnds) {
    EXPECT_EQ(render(1024).peak(), 0.0f);
    EXPECT_NE(player_->playEffect("beep.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_GT(render(kEffectFrames / 2).peak(), 0.12f);
    // With the half already rendered this makes 13230 frames, well past the 8820 of the beep.
    render(kEffectFrames);
    EXPECT_EQ(render(4096).peak(), 0.0f);
}

TEST_F(OpenALPlayerTest, EffectIsDecodedOnceAndServedFromCache) {
    ASSERT_NE(player_->playEffect("beep.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    render(2 * kEffectFrames);
    // With the file gone, the second play can only succeed from samples kept in memory.
    ASSERT_EQ(std::remove(dir_.file("beep.wav").c_str()), 0);
    EXPECT_NE(player_->playEffect("beep.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_GT(render(2048).peak(), 0.12f);
}

TEST_F(OpenALPlayerTest, PanMovesAMonoEffectToThatSide) {
    struct Case {
        float pan;
        size_t loud;
        size_t quiet;
    };
    // A pan of -1 must favour channel 0 and +1 channel 1, by more than four to one.
    for (const Case& c : {Case{-1.0f, 0, 1}, Case{1.0f, 1, 0}}) {
        SCOPED_TRACE(c.pan);
        player_->playEffect("beep.wav", false, 1.0f, c.pan, 1.0f);
        Mix mix = render(kEffectFrames / 2);
        EXPECT_GT(mix.peak(c.loud), 4 * mix.peak(c.quiet));
        // Lets the beep run out, or it would still sound on the wrong side in the next case.
        render(kEffectFrames);
    }
}

TEST_F(OpenALPlayerTest, PitchRaisesTheToneAndBadPitchesPlayAsRecorded) {
    struct Case {
        float pitch;
        double ratio;  // of the tone heard to the one recorded
    };
    // An earlier pitch must not stick to the source a refused pitch would leave alone.
    const Case cases[] = {{1.0f, 1.0}, {1.5f, 1.5}, {2.0f, 2.0}, {0.0f, 1.0},    {-1.0f, 1.0},
                          {1.5f, 1.5}, {NAN, 1.0},  {1.5f, 1.5}, {INFINITY, 1.0}};
    // 2205 frames; at double speed the beep still lasts 4410, so the tone fills the whole
    // measurement.
    const size_t frames = kRate / 20;  // shorter than the beep at twice its speed
    // Two crossings per period: 2 * 441 * 2205 / 44100 = 44.1. At pitch 1.5 about 66 are expected,
    // give or take 5 percent.
    const double recorded = 2.0 * 441.0 * frames / kRate;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        // Plays on every source at once, so each one carries the pitch of the case before,
        // whichever source a single effect would have been given. The low gain keeps the sum of
        // the equal tones down.
        for (size_t i = 0; i < OpenALAudioPlayer::kEffectSources; ++i) {
            ASSERT_NE(player_->playEffect("beep.wav", false, c.pitch, 0.0f, 1.0f / 16), 0u);
        }
        Mix mix = render(frames);
        EXPECT_NEAR(mix.zeroCrossings(), c.ratio * recorded, 0.05 * c.ratio * recorded);
        // All the beeps must end before the next case, or their old pitch would mix into its
        // count.
        render(2 * kEffectFrames);
    }
}

TEST_F(OpenALPlayerTest, AnEffectIsHeardWhenEverySourceIsBusy) {
    unsigned last = 0;
    for (size_t i = 0; i < OpenALAudioPlayer::kEffectSources; ++i) {
        // Looping effects never free their source by themselves, so after this loop the next
        // effect has to take one over. They are nearly silent, which makes the full-gain beep
        // stand out.
        unsigned id = player_->playEffect("beep.wav", true, 1.0f, 0.0f, 0.01f);
        EXPECT_GT(id, last);
        last = id;
    }
    EXPECT_LT(render(2048).peak(), 0.05f);
    EXPECT_GT(player_->playEffect("beep.wav", false, 1.0f, 0.0f, 1.0f), last);
    EXPECT_GT(render(2048).peak(), 0.12f);
}

TEST_F(OpenALPlayerTest, MusicPlaysPausesResumesAndStops) {
    player_->playMusic("music.wav", true);
    EXPECT_TRUE(player_->isMusicPlaying());
    EXPECT_GT(render(4096).peak(), 0.06f);

    player_->pauseMusic();
    EXPECT_FALSE(player_->isMusicPlaying());
    render(512);  // lets the mixer finish the period it had begun
    // Twice what the stream keeps queued, so music that merely stopped refilling would still be
    // heard here.
    EXPECT_EQ(render(2 * kStreamSpan).peak(), 0.0f);
    EXPECT_FALSE(player_->isMusicPlaying());

    player_->resumeMusic();
    EXPECT_TRUE(player_->isMusicPlaying());
    EXPECT_GT(render(4096).peak(), 0.06f);

    player_->stopMusic(false);
    EXPECT_FALSE(player_->isMusicPlaying());
    render(512);
    EXPECT_EQ(render(4096).peak(), 0.0f);
    // As with the recording player, a resume after a stop does not start the music.
    player_->resumeMusic();
    EXPECT_FALSE(player_->isMusicPlaying());
}

TEST_F(OpenALPlayerTest, MusicThatRanDryResumesWhereItWas) {
    // Five stream buffers long: a stall plays the four queued ones, one is left for the resume.
    const size_t songFrames = 5 * 4096;
    write("song.wav", sineWav(kRate, 1, songFrames, 441.0, 0.5));
    player_->playMusic("song.wav", false);
    // Calls the player directly, since the fixture's render would call update and refill the
    // queue. The 32768 frames outlast the 16384 queued, so the source stops by itself with 4096
    // frames of the song left.
    player_->render(2 * kStreamSpan);  // a long stall without updates drains the queue
    player_->pauseMusic();
    // Updates do run here, but they must not restart or use up the paused song.
    EXPECT_EQ(render(kStreamSpan).peak(), 0.0f);
    player_->resumeMusic();
    EXPECT_TRUE(player_->isMusicPlaying());
    Mix rest = render(2 * kStreamSpan);
    // 20480 - 16384 = 4096 frames must still be heard. Frames that are exactly zero within the
    // sine count as silent, at most two per period or about 82 here, which the margin of 512
    // covers.
    EXPECT_NEAR(rest.soundingFrames(), songFrames - kStreamSpan, 512);
    EXPECT_FALSE(player_->isMusicPlaying());
}

TEST_F(OpenALPlayerTest, MusicStartsAgainAfterEitherKindOfStop) {
    // Without and with release: a later playMusic must work after both.
    for (bool release : {false, true}) {
        SCOPED_TRACE(release);
        player_->playMusic("music.wav", true);
        render(4096);
        player_->stopMusic(release);
        render(4096);
        player_->playMusic("music.wav", true);
        EXPECT_TRUE(player_->isMusicPlaying());
        EXPECT_GT(render(4096).peak(), 0.06f);
    }
}

TEST_F(OpenALPlayerTest, LoopingMusicRunsOnWithoutAGap) {
    ASSERT_TRUE(
        testing_support::writeSineMp3(dir_.file("music.mp3"), kRate, 2, kMusicFrames, 441.0, 0.5));
    // MP3 codes sound in fixed frames, so a track of 11025 samples does not fill its last one; the
    // padding must not be heard at the loop point. Five track lengths pass that point four times
    // for each format.
    for (const char* name : {"music.wav", "music.mp3"}) {
        SCOPED_TRACE(name);
        player_->playMusic(name, true);
        Mix mix = render(5 * kMusicFrames);
        EXPECT_TRUE(player_->isMusicPlaying());
        // A sine crosses zero on single samples only; a dropout at the loop point is a long run.
        EXPECT_LT(mix.longestSilence(), 8u);
        EXPECT_GT(mix.peak(), 0.06f);
    }
}

TEST_F(OpenALPlayerTest, MusicWithoutLoopEndsAfterTheTrack) {
    player_->playMusic("music.wav", false);
    EXPECT_GT(render(kMusicFrames / 2).peak(), 0.06f);
    // Together with the half before, about one and a half track lengths, enough to reach the end.
    render(kMusicFrames);
    EXPECT_FALSE(player_->isMusicPlaying());
    EXPECT_EQ(render(4096).peak(), 0.0f);
}

TEST_F(OpenALPlayerTest, MusicIsMixedAtAboutHalfTheLevelOfAnEffect) {
    // The same full-scale file serves as effect and as music, so anything the mixer does to both
    // alike cancels out in the ratio.
    write("loud.wav", sineWav(kRate, 1, kMusicFrames, 441.0, 1.0));
    player_->playEffect("loud.wav", false, 1.0f, 0.0f, 1.0f);
    float effectPeak = render(4096).peak();
    // The effect lasts 11025 frames and 4096 have gone by; this lets it end before the music is
    // measured.
    render(kMusicFrames);
    player_->playMusic("loud.wav", true);
    float musicPeak = render(4096).peak();
    EXPECT_NEAR(musicPeak / effectPeak, OpenALAudioPlayer::kMusicGain, 0.05);
}

TEST_F(OpenALPlayerTest, UnplayableFilesAreSilentAndReportedOnce) {
    for (const char* name : {"missing.wav", "corrupt.wav", "empty.wav"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        // Each file is tried twice as an effect and twice as music, and the four failures together
        // may log its name once.
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(player_->playEffect(name, false, 1.0f, 0.0f, 1.0f), 0u);
            player_->playMusic(name, true);
            EXPECT_FALSE(player_->isMusicPlaying());
            EXPECT_EQ(render(2048).peak(), 0.0f);
        }
        EXPECT_EQ(log.countContaining(name), 1u);
    }
}

TEST_F(OpenALPlayerTest, BadMusicStopsTheTrackBeforeIt) {
    LogCapture log;
    player_->playMusic("music.wav", true);
    render(4096);
    // The new track cannot play, yet asking for it must still end the old one rather than leave it
    // running.
    player_->playMusic("corrupt.wav", true);
    EXPECT_FALSE(player_->isMusicPlaying());
    render(512);
    EXPECT_EQ(render(4096).peak(), 0.0f);
}

TEST(OpenALFallback, NoDeviceGivesASilentPlayerThatKeepsMusicState) {
    TempDir dir;
    ASSERT_TRUE(testing_support::writeFile(dir.file("music.wav"),
                                           sineWav(kRate, 2, kMusicFrames, 441.0, 0.5)));
    engine::AssetFiles assets;
    assets.addRoot(dir.path());
    LogCapture log;
    // A device name that cannot be opened forces the fallback. The caller still gets a player,
    // never null, and isSilent tells the two apart.
    auto player = engine::createOpenALAudioPlayer(assets, "no such audio device");
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->isSilent());

    player->playMusic("music.wav", true);
    EXPECT_TRUE(player->isMusicPlaying());
    player->update();
    player->pauseMusic();
    EXPECT_FALSE(player->isMusicPlaying());
    player->resumeMusic();
    EXPECT_TRUE(player->isMusicPlaying());
    player->stopMusic(true);
    EXPECT_FALSE(player->isMusicPlaying());
    // Files are still looked up without a device: a present one gets a nonzero id, a missing one
    // 0.
    EXPECT_NE(player->playEffect("music.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(player->playEffect("missing.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    player->playMusic("missing.wav", true);
    EXPECT_FALSE(player->isMusicPlaying());
    EXPECT_TRUE(player->render(1024).empty());

    // Reported once, however many calls follow.
    EXPECT_EQ(log.countContaining("no audio device"), 1u);
}

}  // namespace
