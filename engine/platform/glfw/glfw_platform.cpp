// The desktop backend's window, context and frame loop. GLFW calls stay in this file; input
// translation, frame timing and minimising live in window_input, frame_clock and minimise_state so
// they can be tested alone.
#include "engine/platform/glfw/glfw_platform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/platform/glfw/desktop_audio.h"
#include "engine/platform/glfw/exit_signals.h"
#include "engine/platform/glfw/exit_watchdog.h"
#include "engine/platform/glfw/minimise_state.h"
#include "engine/platform/glfw/window_input.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

constexpr const char* kTag = "window";

// With TANDRELLE_FRAME_LOG naming a file, the first presented frames are written there, one a
// line: its number, the monotonic clock's seconds after it was presented, and its quads. The
// launch benchmark reads when the title first showed from it.
constexpr const char* kFrameLogVariable = "TANDRELLE_FRAME_LOG";
constexpr int kLoggedFrames = 120;

// How long a minimised window sleeps at most before it looks for an exit signal.
constexpr double kSignalCheckSeconds = 0.25;

// How long an exit signal waits for the frame loop to close the game before the watchdog saves
// the store and ends the process. An orderly close takes a frame and a save.
constexpr std::chrono::milliseconds kCloseGrace{2000};

void reportGlfwError(int code, const char* description) {
    logPrintf(LogPriority::Error, kTag, "window system error %d: %s", code, description);
}

Size framebufferSize(GLFWwindow* window) {
    int w = 0;
    int h = 0;
    glfwGetFramebufferSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Size windowSize(GLFWwindow* window) {
    int w = 0;
    int h = 0;
    glfwGetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

// One open window with its context, renderer and input; its callbacks reach it through the
// window's user pointer.
class GlfwPlatform::Window {
  public:
    Window(Engine& engine, Application* app, DesktopAudio& audio)
        : engine_(engine), audio_(audio), input_(engine), minimise_(app, input_, clock_) {}
    ~Window() {
        if (frameLog_ != nullptr) {
            std::fclose(frameLog_);
        }
        renderer_.reset();  // its GL objects go while the context is still current
        if (window_ != nullptr) {
            glfwDestroyWindow(window_);
        }
        if (initialised_) {
            glfwTerminate();
        }
    }

    bool open(Size size, const std::string& title, const ContextAttributes& attributes) {
        glfwSetErrorCallback(reportGlfwError);
        initialised_ = glfwInit() == GLFW_TRUE;
        if (!initialised_) {
            return false;
        }
        glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
        glfwWindowHint(GLFW_RED_BITS, attributes.red);
        glfwWindowHint(GLFW_GREEN_BITS, attributes.green);
        glfwWindowHint(GLFW_BLUE_BITS, attributes.blue);
        glfwWindowHint(GLFW_ALPHA_BITS, attributes.alpha);
        glfwWindowHint(GLFW_DEPTH_BITS, attributes.depth);
        glfwWindowHint(GLFW_STENCIL_BITS, attributes.stencil);
        const int w = static_cast<int>(size.width);
        const int h = static_cast<int>(size.height);
        // Desktop GL 2.1 first; GLES 2 where only that is offered.
        struct Context {
            int api, major, minor;
            GlDialect dialect;
        };
        const Context contexts[] = {{GLFW_OPENGL_API, 2, 1, GlDialect::Desktop21},
                                    {GLFW_OPENGL_ES_API, 2, 0, GlDialect::Gles2}};
        for (const Context& context : contexts) {
            glfwWindowHint(GLFW_CLIENT_API, context.api);
            glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, context.major);
            glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, context.minor);
            window_ = glfwCreateWindow(w, h, title.c_str(), nullptr, nullptr);
            if (window_ != nullptr) {
                dialect_ = context.dialect;
                break;
            }
        }
        if (window_ == nullptr) {
            return false;
        }
        glfwMakeContextCurrent(window_);
        glfwSwapInterval(1);
        renderer_ = Renderer::create(
            [](const char* name) { return reinterpret_cast<void*>(glfwGetProcAddress(name)); },
            dialect_);
        if (!renderer_) {
            return false;
        }
        if (const char* log = std::getenv(kFrameLogVariable); log != nullptr && *log != '\0') {
            frameLog_ = std::fopen(log, "w");
        }
        glfwSetWindowUserPointer(window_, this);
        installCallbacks();
        resized();
        return true;
    }

    void setTitle(const std::string& title) { glfwSetWindowTitle(window_, title.c_str()); }

    // Frames until the window is closed, the engine ends or an exit signal arrives.
    void runFrames() {
        clock_.resume(glfwGetTime());
        double nextFrame = glfwGetTime();
        while (!closing()) {
            if (minimise_.minimised()) {
                // No frames while minimised: sleep until the window system has news, waking now
                // and then to see whether a signal asked the game to end.
                glfwWaitEventsTimeout(kSignalCheckSeconds);
                nextFrame = glfwGetTime();
                continue;
            }
            engine_.frame(clock_.tick(glfwGetTime()));
            audio_.update();
            // A frame whose picture is the one on screen is not presented again.
            if (draw()) {
                glfwSwapBuffers(window_);
                logPresented();
            }
            // Vsync paces the loop while it presents; otherwise, or where the window system does
            // not honour it, wait out the rest of the frame interval instead of spinning. Events
            // that arrive meanwhile are handled at once, without an early frame; a frame that ran
            // late starts the schedule afresh rather than rushing to catch up.
            nextFrame = std::max(nextFrame + engine_.frameInterval(), glfwGetTime());
            glfwPollEvents();
            for (double now = glfwGetTime();
                 now < nextFrame && !minimise_.minimised() && !closing(); now = glfwGetTime()) {
                glfwWaitEventsTimeout(nextFrame - now);
            }
        }
    }

  private:
    void logPresented() {
        if (frameLog_ == nullptr || presented_ >= kLoggedFrames) {
            return;
        }
        const double now =
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        std::fprintf(frameLog_, "%d %.6f %d\n", presented_++, now, renderer_->lastFrame().quads);
        std::fflush(frameLog_);
        if (presented_ == kLoggedFrames) {
            std::fclose(frameLog_);
            frameLog_ = nullptr;
        }
    }

    bool closing() const {
        return glfwWindowShouldClose(window_) || engine_.endRequested() ||
               ExitSignals::received() != 0;
    }

    static Window& of(GLFWwindow* window) {
        return *static_cast<Window*>(glfwGetWindowUserPointer(window));
    }

    void installCallbacks() {
        glfwSetFramebufferSizeCallback(window_, [](GLFWwindow* w, int, int) { of(w).resized(); });
        // The window system lost the window's pixels (uncovered, restored): draw them again.
        glfwSetWindowRefreshCallback(window_, [](GLFWwindow* w) { of(w).renderer_->invalidate(); });
        glfwSetWindowSizeCallback(window_, [](GLFWwindow* w, int, int) { of(w).resized(); });
        glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int) {
            of(w).input_.mouseButton(button, action);
        });
        glfwSetCursorPosCallback(
            window_, [](GLFWwindow* w, double x, double y) { of(w).input_.cursorMoved(x, y); });
        glfwSetKeyCallback(window_, [](GLFWwindow* w, int key, int, int action, int) {
            of(w).keyEvent(key, action);
        });
        glfwSetWindowIconifyCallback(window_, [](GLFWwindow* w, int iconified) {
            of(w).minimise_.changed(iconified == GLFW_TRUE, glfwGetTime());
        });
    }

    // The sizes are asked of the window system only here, on its resize callbacks: asking every
    // frame costs a round trip to the display server and allocations.
    void resized() {
        renderer_->invalidate();
        framebuffer_ = framebufferSize(window_);
        input_.setSizes(windowSize(window_), framebuffer_);
        // A minimised window has no pixels; the view keeps its last size.
        if (framebuffer_.width > 0 && framebuffer_.height > 0 && engine_.view() != nullptr) {
            engine_.view()->setFrameSize(framebuffer_);
        }
    }

    void keyEvent(int key, int action) {
        if (key == GLFW_KEY_F11) {
            if (action == GLFW_PRESS) {
                toggleFullScreen();
            }
            return;
        }
        input_.key(key, action);
    }

    void toggleFullScreen() {
        if (glfwGetWindowMonitor(window_) != nullptr) {
            glfwSetWindowMonitor(window_, nullptr, windowed_[0], windowed_[1], windowed_[2],
                                 windowed_[3], GLFW_DONT_CARE);
            return;
        }
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        if (mode == nullptr) {
            logWrite(LogPriority::Warn, kTag, "no monitor for full screen");
            return;
        }
        glfwGetWindowPos(window_, &windowed_[0], &windowed_[1]);
        glfwGetWindowSize(window_, &windowed_[2], &windowed_[3]);
        glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    }

    // Whether it drew a new picture.
    bool draw() {
        const Size framebuffer = framebuffer_;
        const Scene* scene = engine_.runningScene();
        if (scene == nullptr || engine_.view() == nullptr || framebuffer.width <= 0 ||
            framebuffer.height <= 0) {
            return false;
        }
        // What moves glides between the rules' steps, whatever the display's rate.
        return renderer_->drawFrame(*scene, *engine_.view(), static_cast<int>(framebuffer.width),
                                    static_cast<int>(framebuffer.height), engine_.stepBlend());
    }

    Engine& engine_;
    DesktopAudio& audio_;
    WindowInput input_;
    FrameClock clock_{0.0};
    MinimiseState minimise_;
    GLFWwindow* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    GlDialect dialect_ = GlDialect::Desktop21;
    Size framebuffer_;
    bool initialised_ = false;
    std::FILE* frameLog_ = nullptr;
    int presented_ = 0;
    int windowed_[4] = {0, 0, 1024, 768};  // x, y, width, height before full screen
};

GlfwPlatform::GlfwPlatform(GlfwOptions options) : windowSize_(options.windowSize) {
    EngineServices services;
    services.clock = std::make_unique<SystemClock>();
    // Saves run beside the frames; the game's background path and the engine's end wait for them.
    services.store = std::make_unique<FileKeyValueStore>(options.storePath, options.app.name,
                                                         Saving::InBackground);
    auto audio = std::make_unique<DesktopAudio>();
    audio_ = audio.get();
    services.audio = std::move(audio);
    for (const auto& root : options.assetRoots) {
        services.assets.addRoot(root);
    }
    services.frameSize = options.windowSize;
    engine_ = std::make_unique<Engine>(std::move(services));
    engine_->createView(options.app.title);
}

GlfwPlatform::~GlfwPlatform() = default;

int GlfwPlatform::run(std::unique_ptr<Application> app) {
    app_ = std::move(app);
    int result = 0;
    const ExitSignals signals;
    // What the game last handed the store is written by the store's own writer; the watchdog only
    // waits for it, so two writers never race for the file.
    const ExitWatchdog watchdog(
        signals.arrivals(), kCloseGrace, [this] { engine_->store().flush(); }, 0);
    {
        Window window(*engine_, app_.get(), *audio_);
        const ContextAttributes attributes = app_ ? app_->contextAttributes() : ContextAttributes{};
        if (!window.open(windowSize_, engine_->view()->title(), attributes)) {
            result = 1;
        } else {
            // Sound starts with the window, so a run that cannot show one touches no device.
            audio_->attach(engine_->assets());
            if (app_) {
                app_->launched();
            }
            window.setTitle(engine_->view()->title());
            window.runFrames();
            if (const int signal = ExitSignals::received(); signal != 0) {
                logPrintf(LogPriority::Info, kTag, "%s: saving and closing", strsignal(signal));
            }
        }
        // The application goes while the engine and the context still exist: its exit saves the
        // profile and may release textures.
        app_.reset();
        engine_->runScene(nullptr);
    }
    return result;
}

}  // namespace engine
