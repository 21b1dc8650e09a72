// The headless backend driving a small fake application: launch, frames on the virtual clock,
// injected touches and keys, background and foreground, the store and audio it sets up, and the
// order of shutdown.
#include "engine/platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/recording_audio_player.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Engine;
using engine::HeadlessOptions;
using engine::HeadlessPlatform;
using Journal = std::vector<std::string>;

// The scene is owned by the engine once it runs, so its journal line marks the moment the engine
// lets go of it.
class JournalScene : public engine::Scene {
  public:
    explicit JournalScene(Journal& journal) : journal_(journal) {}
    ~JournalScene() override {
        // The check uses exists() because instance() aborts when no engine is live, and this
        // destructor must be able to report that case.
        journal_.push_back(std::string("scene destroyed") +
                           (Engine::exists() ? " (engine live)" : " (engine gone)"));
    }

  private:
    Journal& journal_;
};

// Sets itself up the way a game does at launch: a scene, a per-frame callback, input listeners.
class FakeApp : public engine::Application {
  public:
    explicit FakeApp(Journal& journal) : journal_(journal) {}
    ~FakeApp() override {
        // The destructor reaches for the live engine, so the application has to be destroyed
        // before it.
        Engine& e = Engine::instance();
        // The scheduled callback captures this; left in the scheduler, it could run on a destroyed
        // object.
        e.scheduler().unschedule(this);
        journal_.push_back(std::string("app destroyed") +
                           (e.runningScene() ? " (scene live)" : " (scene gone)"));
    }
    void launched() override {
        Engine& e = Engine::instance();
        // The view must already exist and carry its title when launched() is called, since it is
        // used here without a null check.
        journal_.push_back("launched " + e.view()->title());
        e.runScene(std::make_unique<JournalScene>(journal_));
        // The application's own address is the key for the callback, which the destructor uses to
        // remove it. Times are cut to whole milliseconds: a frame of 1/60 second is 16.67 ms and
        // is noted as 16.
        e.scheduler().schedule(this, 0.0f, [this](float dt) {
            journal_.push_back("frame " + std::to_string(static_cast<int>(dt * 1000)));
        });
        engine::TouchListener touch;
        // Only the began handler is set, so the end of a touch leaves no line in the journal.
        touch.began = [this](const engine::Touch& t) {
            journal_.push_back("touch " + std::to_string(static_cast<int>(t.location.x)) + "," +
                               std::to_string(static_cast<int>(t.location.y)));
            return true;
        };
        e.input().addTouchListener(touch);
        engine::KeyListener keys;
        keys.pressed = [this](engine::KeyCode c) {
            journal_.push_back("press " + std::to_string(static_cast<int>(c)));
        };
        keys.released = [this](engine::KeyCode c) {
            journal_.push_back("release " + std::to_string(static_cast<int>(c)));
        };
        e.input().addKeyListener(keys);
    }
    void enteredBackground() override {
        journal_.push_back("background");
        // Stopping the animation here is what keeps the scheduler, and with it the frame lines,
        // silent until the application returns to the foreground.
        Engine::instance().stopAnimation();
    }
    void enteredForeground() override {
        journal_.push_back("foreground");
        Engine::instance().startAnimation();
    }

  private:
    Journal& journal_;
};

class HeadlessFixture : public ::testing::Test {
  protected:
    // Launched under the game's name, which titles the view.
    std::unique_ptr<HeadlessPlatform> launch(HeadlessOptions options = {}) {
        // The options are a copy, so the caller's are untouched, and any application name they
        // carried is replaced.
        options.app = {"Tandrelle", "tandrelle"};
        auto platform = std::make_unique<HeadlessPlatform>(options);
        // launched() runs inside this call, so the journal already holds the launch line when the
        // platform is returned. Most tests clear it before they act.
        platform->launch(std::make_unique<FakeApp>(journal));
        return platform;
    }
    // As a member of the fixture the journal outlives the platform, which is a local of the test
    // body. The lines written during teardown therefore still have somewhere to go.
    Journal journal;
};

TEST_F(HeadlessFixture, LaunchSeesTheTitledViewAndFramesAdvanceTheVirtualClock) {
    HeadlessOptions options;
    options.clockStart = 1000.0;
    auto platform = launch(options);
    EXPECT_EQ(platform->engine().view()->frameSize(), (engine::Size{1024, 768}));
    // Comparing addresses shows that the engine reads the platform's virtual clock itself, so
    // stepping the platform moves the engine's time.
    EXPECT_EQ(&platform->engine().clock(), &platform->clock());
    EXPECT_TRUE(platform->step(0.25f));
    EXPECT_TRUE(platform->step());
    // The expected time adds the same float values that the steps use, including the default step
    // of 1/60, so the rounding of the floats is part of both sides.
    EXPECT_DOUBLE_EQ(platform->clock().now(), 1000.0 + 0.25f + 1.0f / 60.0f);
    EXPECT_EQ(journal, (Journal{"launched Tandrelle", "frame 250", "frame 16"}));
}

TEST_F(HeadlessFixture, StepReportsTheEndAndRunsNoFramesAfterIt) {
    auto platform = launch();
    int owner = 0;
    // The engine is ended from inside a frame, and the step that ran this frame must already
    // report it by returning false.
    platform->engine().scheduler().schedule(&owner, 0.0f, [&](float) { platform->engine().end(); });
    EXPECT_FALSE(platform->step(0.5f));
    // The time is noted after the end, so the second step is shown to leave the clock alone as
    // well as the callbacks.
    const double endedAt = platform->clock().now();
    journal.clear();
    EXPECT_FALSE(platform->step(0.5f));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(platform->clock().now(), endedAt);
}

TEST_F(HeadlessFixture, TouchesAreConvertedFromWindowPixelsThroughTheView) {
    HeadlessOptions options;
    // The larger of 1920 / 1024 = 1.875 and 1080 / 768 = 1.406 sets the scale, so 1080 / 1.875 =
    // 576 design units stay visible in height. Window y runs down and design y runs up: the top
    // centre becomes 960 / 1.875 = 512 and 96 + 576 = 672, the bottom left 0 and 96.
    options.frameSize = {1920, 1080};
    auto platform = launch(options);
    journal.clear();
    // Fill-and-crop of 1024 x 768 onto 1920 x 1080: 96 design units cropped top and bottom.
    platform->touch(engine::TouchPhase::Began, {960, 0});
    // The first touch is ended before the next begins, so the second Began is a new touch and not
    // a repeat of one still held.
    platform->touch(engine::TouchPhase::Ended, {960, 0});
    platform->touch(engine::TouchPhase::Began, {0, 1080});
    EXPECT_EQ(journal, (Journal{"touch 512,672", "touch 0,96"}));
}

TEST_F(HeadlessFixture, KeyIsAPressThenARelease) {
    auto platform = launch();
    journal.clear();
    platform->key(engine::KeyCode::Back);
    // The 6 is the numeric value of KeyCode::Back, so reordering that enum changes the text
    // expected here.
    EXPECT_EQ(journal, (Journal{"press 6", "release 6"}));
}

TEST_F(HeadlessFixture, BackgroundAndForegroundReachTheApplication) {
    auto platform = launch();
    journal.clear();
    platform->enterBackground();
    platform->step(0.5f);
    platform->enterForeground();
    platform->step(0.5f);
    // The step taken in the background leaves no line, and the later frame reports 500 and not
    // 1000, so the paused half second is not made up.
    EXPECT_EQ(journal, (Journal{"background", "foreground", "frame 500"}));
}

TEST_F(HeadlessFixture, ShutdownDestroysTheApplicationThenTheSceneBeforeTheEngine) {
    auto platform = launch();
    journal.clear();
    // The engine stays usable after shutdown, as the checks below rely on it. Destroying the
    // platform later must add no further lines, which shows that nothing is torn down twice.
    platform->shutdown();
    EXPECT_EQ(platform->application(), nullptr);
    EXPECT_EQ(platform->engine().runningScene(), nullptr);
    platform.reset();
    EXPECT_EQ(journal, (Journal{"app destroyed (scene live)", "scene destroyed (engine live)"}));
}

TEST_F(HeadlessFixture, DestroyingThePlatformShutsDownInTheSameOrder) {
    // No explicit shutdown here: the platform's destructor alone has to produce the same order.
    launch().reset();
    EXPECT_EQ(journal, (Journal{"launched Tandrelle", "app destroyed (scene live)",
                                "scene destroyed (engine live)"}));
}

TEST(HeadlessPlatform, StoreLivesInTheDataFolderAcrossRuns) {
    testing_support::TempDir dir;
    HeadlessOptions options;
    // The test does not create this folder itself, so the platform has to cope with a data folder
    // that is not there yet.
    options.dataDir = dir.path() + "/profile";
    {
        // The inner block destroys the first platform before the second is built. Two engines may
        // not be live together, and the value must come back from the file, not from memory.
        HeadlessPlatform first(options);
        EXPECT_TRUE(first.engine().store().setString("Mosswick", "1,2,3"));
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(options.dataDir + "/store.kv"));
    HeadlessPlatform second(options);
    EXPECT_EQ(second.engine().store().getString("Mosswick"), "1,2,3");
}

TEST(HeadlessPlatform, WithoutADataFolderTheStoreIsInMemory) {
    HeadlessPlatform platform(HeadlessOptions{});
    EXPECT_EQ(dynamic_cast<engine::FileKeyValueStore*>(&platform.engine().store()), nullptr);
    EXPECT_TRUE(platform.engine().store().setString("k", "v"));
    EXPECT_EQ(platform.engine().store().getString("k"), "v");
}

TEST(HeadlessPlatform, AudioIsRecordedAndCheckedAgainstTheAssetRoots) {
    testing_support::TempDir assets;
    // The contents do not matter: the recording player plays no sound and accepts the request
    // because the name can be found.
    ASSERT_TRUE(testing_support::writeFile(assets.file("music/1.mp3"), "not really audio"));
    HeadlessOptions options;
    options.assetRoots = {assets.path()};
    HeadlessPlatform platform(options);
    // With the search paths set, the bare name 1.mp3 is found in the music folder under the asset
    // root.
    platform.engine().assets().setSearchPaths({"images", "music", "sounds"});
    engine::RecordingAudioPlayer* audio = platform.recordedAudio();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(static_cast<engine::AudioPlayer*>(audio), &platform.engine().audio());
    platform.engine().audio().playMusic("1.mp3", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    platform.engine().audio().playMusic("2.mp3", true);
    // A request for music that cannot be found also ends the music that was playing, and it is
    // still counted among the requests.
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(audio->requests().size(), 2u);
}

}  // namespace

TEST_F(HeadlessFixture, TheLocalDateIsTheDateSetElseTheUtcDateOfTheVirtualNow) {
    struct Case {
        double start;
        std::optional<engine::LocalDate> set;
        int year, month, day;
    };
    // The second and third rows stand on either side of midnight: 86399 is the last second of the
    // first day and 86400 starts the next. In the last row the clock itself stands in November
    // 2023, so the result can only come from the date that was set.
    const Case cases[] = {
        {0.0, std::nullopt, 1970, 1, 1},
        {86399.0, std::nullopt, 1970, 1, 1},
        {86400.0, std::nullopt, 1970, 1, 2},
        {1709164800.0, std::nullopt, 2024, 2, 29},  // a leap day, at midnight UTC
        {1700000000.0, engine::LocalDate{2027, 12, 31}, 2027, 12, 31},
    };
    for (const Case& c : cases) {
        HeadlessOptions options;
        options.clockStart = c.start;
        options.today = c.set;
        // The platform ends with each round of the loop, because the next round could not create
        // its engine while this one was live.
        auto platform = launch(options);
        const engine::LocalDate date = platform->engine().clock().localDate();
        EXPECT_EQ(date.year, c.year) << c.start;
        EXPECT_EQ(date.month, c.month) << c.start;
        EXPECT_EQ(date.day, c.day) << c.start;
    }
}
