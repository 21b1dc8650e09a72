// The music states (enabled x on) and the engine requests each step makes, and the watch that
// sends signal 5 when the engine plays no music.
#include <ostream>

#include "game/core/qobject.h"
#include "game/core/qtimer.h"
#include "tests/game/sound/sound_fixture.h"

namespace {

// One call on the sound engine each, so that a case can spell out its whole history as a list.
enum class Step { Enable, Disable, Play, Pause, Resume, Stop };

// A case starts from a new sound engine with music disabled and no track on. The expected requests
// are the complete list in order, so an extra request fails as surely as a lost one.
struct MusicCase {
    const char* name;
    bool loaded;  // a track is loaded before the steps
    std::vector<Step> steps;
    std::vector<SoundFixture::Kind> requests;
    // The track counts as started, which can be true while music is disabled and nothing sounds.
    bool musicOn;
    bool watching;  // the music timer runs
};

using K = SoundFixture::Kind;

void PrintTo(const MusicCase& c, std::ostream* os) {
    *os << c.name;
}

// SoundFixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MusicStateTest : public SoundFixture, public ::testing::WithParamInterface<MusicCase> {
  protected:
    void run(Step step) {
        switch (step) {
            case Step::Enable:
                sound->enableMusic(true);
                break;
            case Step::Disable:
                sound->enableMusic(false);
                break;
            case Step::Play:
                sound->playMusic();
                break;
            case Step::Pause:
                sound->pauseMusic();
                break;
            case Step::Resume:
                sound->resumeMusic();
                break;
            case Step::Stop:
                sound->stopMusic();
                break;
        }
    }
};

TEST_P(MusicStateTest, StepsMakeTheseRequests) {
    const MusicCase& c = GetParam();
    if (c.loaded) {
        // No file is written for this track. The recorder notes a play request even for a track
        // the assets lack, and these cases look at requests, not at what sounds.
        sound->loadMusic("3.mp3");
    }
    for (Step step : c.steps) {
        run(step);
    }
    EXPECT_EQ(requestKinds(), c.requests);
    EXPECT_EQ(sound->musicOn, c.musicOn);
    // In every case the timer runs exactly when music is both enabled and on, so a silent state
    // that is intended raises no signal.
    EXPECT_EQ(sound->musicTimer->isActive(), c.watching);
    for (const auto& request : requests()) {
        if (request.kind == K::PlayMusic) {
            EXPECT_EQ(request.name, "3.mp3");
            EXPECT_TRUE(request.loop);
        }
    }
}

// Enabled and on are separate: disabling sends a stop but keeps the track on, so enabling plays it
// again, while stopping or pausing clears it. In the case with Stop then Disable, each sends its
// own StopMusic, and the last Enable finds no track on and plays nothing. Without a loaded track,
// Play sends no request yet still marks the music on and starts the watch.
INSTANTIATE_TEST_SUITE_P(
    Steps, MusicStateTest,
    ::testing::Values(
        MusicCase{"PlayWhileDisabledOnlyMarksTheTrack", true, {Step::Play}, {}, true, false},
        MusicCase{"EnableAfterADisabledPlayStartsIt",
                  true,
                  {Step::Play, Step::Enable},
                  {K::PlayMusic},
                  true,
                  true},
        MusicCase{"EnableWithoutATrackStartedPlaysNothing", true, {Step::Enable}, {}, false, false},
        MusicCase{"PauseThenResume",
                  true,
                  {Step::Enable, Step::Play, Step::Pause, Step::Resume},
                  {K::PlayMusic, K::PauseMusic, K::ResumeMusic},
                  true,
                  true},
        MusicCase{"PauseStopsTheWatch",
                  true,
                  {Step::Enable, Step::Play, Step::Pause},
                  {K::PlayMusic, K::PauseMusic},
                  false,
                  false},
        MusicCase{"ResumeWhilePlayingDoesNothing",
                  true,
                  {Step::Enable, Step::Play, Step::Resume},
                  {K::PlayMusic},
                  true,
                  true},
        MusicCase{"PauseAndResumeWhileDisabledDoNothing",
                  true,
                  {Step::Play, Step::Pause, Step::Resume},
                  {},
                  true,
                  false},
        MusicCase{"DisableSilencesButKeepsTheTrackOn",
                  true,
                  {Step::Enable, Step::Play, Step::Disable},
                  {K::PlayMusic, K::StopMusic},
                  true,
                  false},
        MusicCase{"ReenableRestartsTheTrack",
                  true,
                  {Step::Enable, Step::Play, Step::Disable, Step::Enable},
                  {K::PlayMusic, K::StopMusic, K::PlayMusic},
                  true,
                  true},
        MusicCase{"StopClearsTheTrackSoEnableDoesNotRestartIt",
                  true,
                  {Step::Enable, Step::Play, Step::Stop, Step::Disable, Step::Enable},
                  {K::PlayMusic, K::StopMusic, K::StopMusic},
                  false,
                  false},
        MusicCase{"ResumeAfterStopResumesTheEngine",
                  true,
                  {Step::Enable, Step::Play, Step::Stop, Step::Resume},
                  {K::PlayMusic, K::StopMusic, K::ResumeMusic},
                  true,
                  true},
        MusicCase{
            "PlayWithoutATrackStillWatches", false, {Step::Enable, Step::Play}, {}, true, true}),
    [](const ::testing::TestParamInfo<MusicCase>& info) { return info.param.name; });

// Counts the deliveries of slot 5, as the game widget's music slot would receive them.
class MusicSlot : public QObject {
  public:
    // Deliveries for other slots are ignored, so calls holds only the music signal.
    void executeSlot(int slot) override { calls += slot == 5 ? 1 : 0; }
    int calls = 0;
};

class MusicWatchTest : public SoundFixture {
  protected:
    // By now the base has built the sound engine and the slot member exists, so both ends of the
    // connection are alive.
    MusicWatchTest() { QObject::connectSignalSlot(sound, 5, &slot, 5); }
    MusicSlot slot;
};

TEST_F(MusicWatchTest, TheWatchSignalsOnlyWhenTheEngineStoppedPlaying) {
    addTrack("1.mp3");
    sound->enableMusic(true);
    sound->loadMusic("1.mp3");
    sound->playMusic();
    EXPECT_EQ(traced, std::vector<std::string>{"music file=1.mp3"});
    // A full interval passes with the track playing, and the watch stays quiet.
    QTimer::checkAllTimers(1000);
    EXPECT_EQ(slot.calls, 0);
    // Halting through the mixer goes around the sound engine, whose state stays on and whose timer
    // keeps running. stopMusic would end the watch as well, and no signal would follow.
    Mix_HaltMusic();  // the engine no longer plays, the sound engine still watches
    // The interval is 1000 and began again after the check above, so 999 falls just short and the
    // next 1 completes it.
    QTimer::checkAllTimers(999);
    EXPECT_EQ(slot.calls, 0);
    QTimer::checkAllTimers(1);
    EXPECT_EQ(slot.calls, 1);
}

TEST_F(MusicWatchTest, AMissingTrackIsSilenceThatTheWatchReports) {
    sound->enableMusic(true);
    sound->loadMusic("missing.mp3");
    sound->playMusic();
    // The request goes out although there is no file; the engine simply plays nothing, and the
    // next check signals that.
    ASSERT_EQ(requestKinds(), std::vector<Kind>{Kind::PlayMusic});
    QTimer::checkAllTimers(1000);
    EXPECT_EQ(slot.calls, 1);
}

TEST_F(MusicWatchTest, CheckPlayMusicAndTimerEventAnswerForTheMusicTimerOnly) {
    // Called directly, the check needs neither enabled music nor a running timer: nothing is
    // playing, so it signals at once.
    sound->checkPlayMusic();
    EXPECT_EQ(slot.calls, 1);
    QTimer other;
    // An event from a foreign timer is ignored, so the count stays at 1.
    sound->timerEvent(&other);
    EXPECT_EQ(slot.calls, 1);
    sound->timerEvent(sound->musicTimer);
    EXPECT_EQ(slot.calls, 2);
    addTrack("2.mp3");
    sound->enableMusic(true);
    sound->loadMusic("2.mp3");
    sound->playMusic();
    // With a track playing, neither the direct check nor the timer's own event signals, and the
    // count stays at 2.
    sound->checkPlayMusic();
    sound->timerEvent(sound->musicTimer);
    EXPECT_EQ(slot.calls, 2);
}

TEST_F(MusicWatchTest, LoadingATrackReplacesTheOldOneAndDestroyingHaltsTheMusic) {
    sound->enableMusic(true);
    sound->loadMusic("1.mp3");
    sound->loadMusic("4.mp3");
    sound->playMusic();
    // Stops the test here if nothing was requested, since back() on an empty queue is undefined.
    ASSERT_FALSE(requests().empty());
    EXPECT_EQ(requests().back().name, "4.mp3");
    delete sound;
    // The fixture's destructor deletes this pointer again, so it must be null by then; deleting
    // null does nothing.
    sound = nullptr;
    // The test never resets the global itself: destroying the sound engine does, and it also sends
    // the StopMusic checked next.
    EXPECT_EQ(sndEngine, nullptr);
    EXPECT_EQ(requests().back().kind, Kind::StopMusic);
    // The timer went with the engine: a pass over the timers reaches no freed object.
    QTimer::checkAllTimers(1000);
    EXPECT_EQ(slot.calls, 0);
}

}  // namespace
