// The engine: the services a platform backend sets up (view, scheduler, input, assets, store,
// audio, clock, fonts) and the frame pump. One engine exists at a time; the application reaches it
// through Engine::instance(). Platforms own the engine and the Application, call launched() once,
// frame(dt) once per displayed frame, and destroy the Application when the engine has ended.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/asset_files.h"
#include "engine/audio/audio_player.h"
#include "engine/core/clock.h"
#include "engine/core/font.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/scheduler.h"
#include "engine/core/step_blend.h"
#include "engine/core/view.h"
#include "engine/store/key_value_store.h"

namespace engine {

struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// The application's side of the lifecycle.
class Application {
  public:
    virtual ~Application() = default;
    virtual ContextAttributes contextAttributes() const { return {}; }
    virtual void launched() = 0;
    virtual void enteredBackground() = 0;
    virtual void enteredForeground() = 0;
};

struct EngineServices {
    std::unique_ptr<Clock> clock;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<AudioPlayer> audio;  // null: a recording (silent) player is made
    AssetFiles assets;
    Size frameSize{1024, 768};
};

class Engine {
  public:
    explicit Engine(EngineServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine; only valid between construction and destruction of one.
    static Engine& instance();
    static bool exists();

    // The view exists once a platform has made one; an application may make its own.
    View* view() { return view_.get(); }
    View& createView(const std::string& title);
    Scheduler& scheduler() { return scheduler_; }
    InputDispatcher& input() { return input_; }
    AssetFiles& assets() { return services_.assets; }
    KeyValueStore& store() { return *services_.store; }
    AudioPlayer& audio() { return *services_.audio; }
    const Clock& clock() const { return *services_.clock; }
    // Fonts by (asset name, pixel size), loaded once; null when the asset is missing.
    std::shared_ptr<const Font> font(const std::string& name, float pixelSize);

    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    double frameInterval() const { return frameInterval_; }

    void runScene(std::unique_ptr<Scene> scene);
    Scene* runningScene() { return scene_.get(); }

    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Asks the platform to end after the current frame.
    void end() { endRequested_ = true; }
    bool endRequested() const { return endRequested_; }

    // One displayed frame of dt seconds: runs the scheduler unless the animation is stopped.
    void frame(float dt);
    // The seconds of every frame run with the animation on: the time the scheduler has seen.
    double frameTime() const { return frameTime_; }

    // The application marks its steps and anchors their fraction here; a platform hands
    // stepBlend() to its renderer, which then draws what moves between two steps.
    StepClock& stepClock() { return stepClock_; }
    StepBlend stepBlend() const { return stepClock_.at(frameTime_); }

  private:
    EngineServices services_;
    std::unique_ptr<View> view_;
    Scheduler scheduler_;
    InputDispatcher input_;
    std::unique_ptr<Scene> scene_;
    std::map<std::pair<std::string, float>, std::shared_ptr<const Font>> fonts_;
    StepClock stepClock_;
    double frameTime_ = 0.0;
    double frameInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool endRequested_ = false;
};

}  // namespace engine
