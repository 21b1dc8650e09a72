// The headless backend: no window, no sound card. Time is a virtual clock advanced by each frame,
// touches and keys are injected, the store lives in a folder of the caller's choosing (or in
// memory) and audio is recorded instead of played.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/app_info.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"

namespace engine {

class RecordingAudioPlayer;

struct HeadlessOptions {
    AppInfo app;
    double clockStart = 1700000000.0;  // seconds since the epoch
    std::optional<LocalDate> today;    // empty: the UTC date of the virtual clock
    std::string dataDir;               // empty: the store lives in memory only
    std::vector<std::string> assetRoots;
    Size frameSize{1024, 768};
};

class HeadlessPlatform {
  public:
    explicit HeadlessPlatform(HeadlessOptions options);
    ~HeadlessPlatform();

    Engine& engine() { return *engine_; }
    VirtualClock& clock() { return *clock_; }
    // The recording audio player, when the engine uses one.
    RecordingAudioPlayer* recordedAudio() { return audio_; }

    // Takes the application and calls its launched().
    void launch(std::unique_ptr<Application> app);
    Application* application() { return app_.get(); }
    // Advances the virtual clock and runs one frame; returns false once the engine has ended.
    bool step(float dt = 1.0f / 60.0f);
    // Injects a touch at a window pixel (origin top left), converted through the view.
    void touch(TouchPhase phase, Vec2 windowPixel, int touchId = 0);
    // Presses and releases a key.
    void key(KeyCode code);
    void enterBackground();
    void enterForeground();
    // Destroys the application (its destructor's clean-up runs) while the engine still exists.
    void shutdown();

  private:
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Application> app_;
    VirtualClock* clock_ = nullptr;
    RecordingAudioPlayer* audio_ = nullptr;
};

}  // namespace engine
