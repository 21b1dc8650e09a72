// The desktop backend: a resizable GLFW window with a GL context, the system clock, a store file
// and OpenAL sound (silent without a device). Runs the application on the window's
// frame clock until the window is closed, the engine ends or SIGTERM, SIGINT or SIGHUP arrives,
// then destroys the application while the engine still exists, so the game's exit (and its save)
// runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/app_info.h"
#include "engine/core/engine.h"

struct GLFWwindow;

namespace engine {

struct GlfwOptions {
    AppInfo app;
    std::string storePath;  // the key-value store's file
    std::vector<std::string> assetRoots;
    Size windowSize{1024, 768};
};

class DesktopAudio;

class GlfwPlatform {
  public:
    explicit GlfwPlatform(GlfwOptions options);
    ~GlfwPlatform();
    GlfwPlatform(const GlfwPlatform&) = delete;
    GlfwPlatform& operator=(const GlfwPlatform&) = delete;

    Engine& engine() { return *engine_; }

    // Opens the window, launches the application and runs frames until the window closes, the
    // engine ends or an exit signal arrives; returns 0, or 1 when no window or GL context can be
    // made (the window system's errors are logged; what to do instead is the program's to say).
    int run(std::unique_ptr<Application> app);

  private:
    class Window;

    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Application> app_;
    DesktopAudio* audio_ = nullptr;  // owned by the engine
    Size windowSize_;
};

}  // namespace engine
