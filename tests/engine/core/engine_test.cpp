// The engine object: its single live instance, the services it fills in, the font cache, the
// running scene and the frame pump.
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "engine/audio/recording_audio_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/pictures.h"

namespace {

using engine::Engine;
using engine::EngineServices;

// A scene that notes its destruction and whether an engine was still live at that moment.
class ProbeScene : public engine::Scene {
  public:
    // The journal is held by reference and written to in the destructor, so it must be declared
    // before the engine that owns the scene.
    explicit ProbeScene(std::vector<std::string>& journal, std::string name = "scene")
        : journal_(journal), name_(std::move(name)) {}
    ~ProbeScene() override {
        // Engine::exists() is asked while the scene is being destroyed, so the text tells whether
        // teardown reached the scene before the engine stopped counting as live.
        journal_.push_back(name_ + " destroyed" + (Engine::exists() ? " (engine live)" : ""));
    }

  private:
    std::vector<std::string>& journal_;
    std::string name_;
};

TEST(Engine, InstanceIsTheLiveEngineOnlyWhileItExists) {
    EXPECT_FALSE(Engine::exists());
    {
        Engine e{EngineServices{}};
        EXPECT_TRUE(Engine::exists());
        EXPECT_EQ(&Engine::instance(), &e);
    }
    EXPECT_FALSE(Engine::exists());
    // A new engine is accepted once the first is gone, which shows that destruction gives up the
    // single slot.
    Engine again{EngineServices{}};
    EXPECT_EQ(&Engine::instance(), &again);
}

TEST(EngineDeathTest, InstanceWithoutALiveEngineAbortsWithAMessage) {
    // The statement runs in a child process, so the abort ends only that process; the text is
    // matched against what the child wrote to stderr.
    EXPECT_DEATH(Engine::instance(), "no live engine");
}

TEST(EngineDeathTest, ASecondLiveEngineAbortsWithAMessage) {
    Engine first{EngineServices{}};
    EXPECT_DEATH(Engine second{EngineServices{}}, "second engine");
}

TEST(Engine, FillsInTheServicesAPlatformLeftOut) {
    Engine e{EngineServices{}};
    EXPECT_NEAR(e.clock().now(), static_cast<double>(std::time(nullptr)), 5.0);
    EXPECT_TRUE(e.store().setString("k", "v"));
    EXPECT_EQ(e.store().getString("k"), "v");
    // The pointer form of dynamic_cast gives null for another player type, and the assertion below
    // then stops the test before the pointer is used.
    auto* audio = dynamic_cast<engine::RecordingAudioPlayer*>(&e.audio());
    ASSERT_NE(audio, nullptr);
    // The made-up player checks names against the engine's own assets.
    audio->playMusic("nowhere.mp3", true);
    EXPECT_FALSE(audio->isMusicPlaying());
}

TEST(Engine, CreateViewUsesTheConfiguredFrameSize) {
    EngineServices services;
    services.frameSize = {720, 1280};
    Engine e{std::move(services)};
    EXPECT_EQ(e.view(), nullptr);
    engine::View& view = e.createView("Hello");
    EXPECT_EQ(e.view(), &view);
    EXPECT_EQ(view.title(), "Hello");
    EXPECT_EQ(view.frameSize(), (engine::Size{720, 1280}));
}

TEST(Engine, FontsAreLoadedOncePerNameAndSize) {
    EngineServices services;
    services.assets.addRoot(testing_support::builtAssetDir());
    Engine e{std::move(services)};
    auto font = e.font("fonts/arial.ttf", 21);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->pixelSize(), 21);
    EXPECT_EQ(e.font("fonts/arial.ttf", 21), font);
    auto bigger = e.font("fonts/arial.ttf", 30);
    ASSERT_NE(bigger, nullptr);
    EXPECT_NE(bigger, font);
}

TEST(Engine, AMissingFontIsNullAndReportedOnce) {
    testing_support::LogCapture capture;
    Engine e{EngineServices{}};
    EXPECT_EQ(e.font("fonts/none.ttf", 21), nullptr);
    // The count is not pinned to one, because only its growth matters: the second request must
    // find the failure already remembered and log nothing more.
    const size_t reported = capture.lines().size();
    EXPECT_GE(reported, 1u);
    EXPECT_EQ(e.font("fonts/none.ttf", 21), nullptr);
    EXPECT_EQ(capture.lines().size(), reported);
}

TEST(Engine, RunSceneReplacesTheRunningSceneAndSizesItToTheDesign) {
    std::vector<std::string> journal;
    Engine e{EngineServices{}};
    e.createView("v").setDesignResolution({1024, 768}, engine::ResolutionPolicy::FillCrop);
    e.runScene(std::make_unique<ProbeScene>(journal, "first"));
    EXPECT_EQ(e.runningScene()->contentSize(), (engine::Size{1024, 768}));
    auto second = std::make_unique<ProbeScene>(journal, "second");
    // The unique_ptr is empty after the move, so the address is kept to recognise the scene
    // afterwards.
    ProbeScene* secondRaw = second.get();
    e.runScene(std::move(second));
    // The old scene is gone by the time runScene returns, and the journal holds no entry for the
    // new one.
    EXPECT_EQ(journal, (std::vector<std::string>{"first destroyed (engine live)"}));
    EXPECT_EQ(e.runningScene(), secondRaw);
    // Null is a valid argument: it destroys the running scene and leaves none in its place.
    e.runScene(nullptr);
    EXPECT_EQ(e.runningScene(), nullptr);
    EXPECT_EQ(journal.back(), "second destroyed (engine live)");
}

TEST(Engine, TheRunningSceneGoesWhileTheEngineIsStillLive) {
    std::vector<std::string> journal;
    {
        Engine e{EngineServices{}};
        e.runScene(std::make_unique<ProbeScene>(journal));
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"scene destroyed (engine live)"}));
}

TEST(Engine, FramesRunTheSchedulerOnlyWhileAnimating) {
    Engine e{EngineServices{}};
    std::vector<float> ticks;
    int owner = 0;
    // The address of owner identifies the callback, and an interval of 0 asks for a call on every
    // frame.
    e.scheduler().schedule(&owner, 0.0f, [&](float dt) { ticks.push_back(dt); });
    e.frame(0.25f);
    e.stopAnimation();
    EXPECT_FALSE(e.isAnimating());
    e.frame(0.5f);
    e.frame(0.5f);
    e.startAnimation();
    // The two stopped frames add up to 1 second, yet the callback receives 0.125 here and not
    // 1.125.
    e.frame(0.125f);
    // Stopped frames do not count towards the next callback either.
    EXPECT_EQ(ticks, (std::vector<float>{0.25f, 0.125f}));
}

}  // namespace
