// The page's canvas, context, events and frame loop. Every html5 callback reaches the one live
// page through its user data; page events emscripten has no callback for (pagehide, popstate)
// call the exported functions at the end of this file.
#include "engine/platform/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/texture_cache.h"
#include "engine/core/view_pixels.h"
#include "engine/platform/web/browser_pictures.h"
#include "engine/platform/web/local_storage_store.h"
#include "engine/platform/web/page_input.h"
#include "engine/platform/web/web_audio_player.h"
#include "engine/render/renderer.h"

// The page's side is JavaScript, which clang-format would break.
// clang-format off
// The browser's back button: a history entry of our own is pushed on the player's gestures (an
// entry pushed without one would be skipped by the back button), and going back to the entry
// below it calls the game's back key. Leaving the page saves; a page restored from the
// back-forward cache has no application left, so it loads afresh.
EM_JS(void, web_page_install, (), {
    const page = {trapped : false, ended : false};
    const trap = function() {
        if (!page.trapped && !page.ended) {
            history.pushState({backKey : true}, document.title);
            page.trapped = true;
        }
    };
    for (const name of [ 'touchend', 'click', 'keydown' ]) {
        window.addEventListener(name, trap, true);
    }
    window.addEventListener('popstate', () => {
        page.trapped = false;
        if (!page.ended) {
            Module._tandrelle_web_back();
        }
    });
    window.addEventListener('pagehide', () => { Module._tandrelle_web_page_hidden(); });
    window.addEventListener('pageshow', (event) => {
        if (event.persisted) {
            location.reload();
        }
    });
    Module.webPage = page;
});

// The canvas's place and CSS size, the device pixel ratio and the safe-area insets in CSS pixels:
// left, top, width, height, ratio, inset left, top, right, bottom. The insets come from a probe
// element padded by the CSS env() values (the page has viewport-fit=cover).
EM_JS(void, web_canvas_layout, (const char* selector, double* out), {
    const canvas = document.querySelector(UTF8ToString(selector));
    const rect = canvas.getBoundingClientRect();
    let probe = Module.safeAreaProbe;
    if (!probe) {
        probe = document.createElement('div');
        probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
                              'padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
                              'env(safe-area-inset-bottom) env(safe-area-inset-left)';
        document.body.appendChild(probe);
        Module.safeAreaProbe = probe;
    }
    const style = getComputedStyle(probe);
    const values = [
        rect.left, rect.top, rect.width, rect.height, window.devicePixelRatio || 1,
        parseFloat(style.paddingLeft) || 0, parseFloat(style.paddingTop) || 0,
        parseFloat(style.paddingRight) || 0, parseFloat(style.paddingBottom) || 0
    ];
    for (let i = 0; i < values.length; i++) {
        HEAPF64[(out >> 3) + i] = values[i];
    }
});

// The page's late files (fetched after the first frame): how many, and the path of one (null when
// no memory is left for it).
EM_JS(int, web_late_file_count, (), {
    return (Module.lateFiles || []).length;
});
EM_JS(char*, web_late_file_path, (int index), {
    const path = Module.lateFiles[index].path;
    const size = lengthBytesUTF8(path) + 1;
    const copy = _malloc(size);
    if (copy) {
        stringToUTF8(path, copy, size);
    }
    return copy;
});

// The first frame is up: the files the page fetches after its start (music, late effects) may come
// now.
EM_JS(void, web_page_first_frame, (), {
    Module.firstFrameMs = performance.now();
    if (Module.webAudio) {
        Module.webAudio.fetchLate();
    }
    if (Module.onFirstFrame) {
        Module.onFirstFrame();
    }
});

// The level package (what a level needs beyond the title's files) is in; the page shows or ends
// its wait for it.
EM_JS(int, web_level_ready, (), {
    return !Module.webAudio || Module.webAudio.levelReady() ? 1 : 0;
});
EM_JS(void, web_level_wait, (int waiting), {
    Module.levelWaiting = waiting !== 0;
    if (Module.onLevelWait) {
        Module.onLevelWait(waiting !== 0);
    }
});

// The game ended by itself (it quit from its menu): the page says so and offers a new start.
EM_JS(void, web_page_ended, (), {
    Module.webPage.ended = true;
    if (Module.onEnded) {
        Module.onEnded();
    }
});
// clang-format on

namespace engine {

namespace {

constexpr const char* kTag = "web";

}  // namespace

// The canvas with its context, the page's callbacks and the frame loop; one lives at a time.
class WebPage {
  public:
    WebPage(Engine& engine, const WebOptions& options)
        : engine_(engine),
          canvas_(options.canvas),
          artSize_(options.artSize),
          beforeFrame_(options.beforeFrame),
          input_(engine) {}

    ~WebPage() {
        if (current == this) {
            current = nullptr;
        }
        renderer_.reset();
        if (context_ > 0) {
            emscripten_webgl_destroy_context(context_);
        }
    }

    bool open(const ContextAttributes& attributes) {
        EmscriptenWebGLContextAttributes wanted;
        emscripten_webgl_init_context_attributes(&wanted);
        // The renderer clears every frame to opaque black; an opaque canvas is cheaper to show.
        wanted.alpha = EM_FALSE;
        wanted.depth = attributes.depth > 0;
        wanted.stencil = attributes.stencil > 0;
        wanted.antialias = EM_FALSE;
        wanted.majorVersion = 1;
        wanted.minorVersion = 0;
        context_ = emscripten_webgl_create_context(canvas_.c_str(), &wanted);
        if (context_ <= 0) {
            logPrintf(LogPriority::Error, kTag, "no WebGL 1 context on %s (error %d)",
                      canvas_.c_str(), static_cast<int>(context_));
            return false;
        }
        emscripten_webgl_make_context_current(context_);
        renderer_ = Renderer::create(
            [](const char* name) { return emscripten_webgl_get_proc_address(name); },
            GlDialect::Gles2);
        if (!renderer_) {
            return false;
        }
        layout();
        return true;
    }

    void launch(std::unique_ptr<Application> app) {
        app_ = std::move(app);
        current = this;
        installCallbacks();
        web_page_install();
        if (app_) {
            app_->launched();
        }
        clock_.resume(emscripten_get_now() / 1000.0);
        emscripten_set_main_loop_arg([](void* page) { static_cast<WebPage*>(page)->frame(); }, this,
                                     0, EM_FALSE);
    }

    // The page is going away: the application's exit (and its save) runs now.
    void close() {
        if (closed_) {
            return;
        }
        closed_ = true;
        emscripten_cancel_main_loop();
        app_.reset();
        engine_.runScene(nullptr);
    }

    void back() {
        if (!closed_) {
            engine_.input().keyPressed(KeyCode::Back);
            engine_.input().keyReleased(KeyCode::Back);
        }
    }

    // The page the exported functions below reach.
    static WebPage* current;

  private:
    void frame() {
        deliverHeld();
        if (engine_.endRequested()) {
            close();
            web_page_ended();
            return;
        }
        if (beforeFrame_) {
            beforeFrame_(frames_);
        }
        layout();
        engine_.frame(clock_.tick(emscripten_get_now() / 1000.0));
        const Scene* scene = engine_.runningScene();
        if (scene != nullptr && engine_.view() != nullptr && pixels_.width > 0 &&
            pixels_.height > 0) {
            // An unchanged picture leaves the canvas untouched, and the page shows the last one
            // without compositing anew; what moves glides between the rules' steps.
            renderer_->drawFrame(*scene, *engine_.view(), static_cast<int>(pixels_.width),
                                 static_cast<int>(pixels_.height), engine_.stepBlend());
        }
        if (frames_ == 0) {
            web_page_first_frame();
        } else {
            // Pictures asked for ahead, one a frame once the first frame is up.
            TextureCache::shared().decodeOneAhead();
        }
        ++frames_;
    }

    // Follows the canvas's CSS size, the pixel ratio and the safe area (window resizes,
    // rotation, zoom). The view's frame is the canvas in CSS pixels, so the game lays itself out
    // for the window's shape and size as the player sees it; the backing store only sets how
    // finely that is drawn.
    void layout() {
        double values[9] = {};
        web_canvas_layout(canvas_.c_str(), values);
        origin_ = {static_cast<float>(values[0]), static_cast<float>(values[1])};
        const Size css{static_cast<float>(values[2]), static_cast<float>(values[3])};
        const Insets insets{static_cast<float>(values[5]), static_cast<float>(values[6]),
                            static_cast<float>(values[7]), static_cast<float>(values[8])};
        View* view = engine_.view();
        if (view != nullptr) {
            const Insets was = view->safeInsets();
            if (was.left != insets.left || was.top != insets.top || was.right != insets.right ||
                was.bottom != insets.bottom) {
                view->setSafeInsets(insets);
            }
        }
        // A hidden canvas has no size; the view and the backing store keep their last ones.
        if (!(css.width > 0 && css.height > 0)) {
            return;
        }
        if (view != nullptr && (css.width != css_.width || css.height != css_.height)) {
            view->setFrameSize(css);
        }
        css_ = css;
        const Size pixels = backingPixels(css, static_cast<float>(values[4]), artSize_);
        if (pixels.width == pixels_.width && pixels.height == pixels_.height) {
            return;
        }
        pixels_ = pixels;
        emscripten_set_canvas_element_size(canvas_.c_str(), static_cast<int>(pixels.width),
                                           static_cast<int>(pixels.height));
        // A canvas given a size is cleared, even the size it had before it was hidden.
        if (renderer_) {
            renderer_->invalidate();
        }
    }

    Vec2 onCanvas(long clientX, long clientY) const {
        return {static_cast<float>(clientX) - origin_.x, static_cast<float>(clientY) - origin_.y};
    }

    // Until the level package is in, the player's touches, clicks and keys are held, the page
    // showing its wait, and handed to the game in order once it has arrived: whatever the player
    // started (a level) then starts with its files. Without a press nothing waits.
    void deliver(std::function<void()> event) {
        if (held_.empty() && web_level_ready() == 1) {
            event();
            return;
        }
        if (held_.empty()) {
            web_level_wait(1);
        }
        held_.push_back(std::move(event));
    }

    void deliverHeld() {
        if (held_.empty() || web_level_ready() != 1) {
            return;
        }
        web_level_wait(0);
        std::vector<std::function<void()>> events = std::move(held_);
        held_.clear();
        for (const auto& event : events) {
            event();
        }
    }

    void touches(int type, const EmscriptenTouchEvent& event) {
        for (int i = 0; i < event.numTouches; ++i) {
            const EmscriptenTouchPoint& point = event.touches[i];
            if (!point.isChanged) {
                continue;
            }
            const long id = point.identifier;
            const Vec2 at = onCanvas(point.clientX, point.clientY);
            deliver([this, type, id, at] {
                switch (type) {
                    case EMSCRIPTEN_EVENT_TOUCHSTART:
                        input_.touchStarted(id, at);
                        break;
                    case EMSCRIPTEN_EVENT_TOUCHMOVE:
                        input_.touchMoved(id, at);
                        break;
                    default:
                        input_.touchEnded(id, at, type == EMSCRIPTEN_EVENT_TOUCHCANCEL);
                        break;
                }
            });
        }
    }

    void mouse(int type, const EmscriptenMouseEvent& event) {
        const Vec2 at = onCanvas(event.clientX, event.clientY);
        const bool primary = event.button == 0;
        deliver([this, type, primary, at] {
            if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
                input_.mouseMoved(at);
            } else if (primary && type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
                input_.mousePressed(at);
            } else if (primary) {
                input_.mouseReleased(at);
            }
        });
    }

    bool key(int type, const EmscriptenKeyboardEvent& event) {
        const KeyCode code = keyFromDom(event.key);
        if (code == KeyCode::Other) {
            return false;
        }
        if (type == EMSCRIPTEN_EVENT_KEYDOWN && !event.repeat) {
            deliver([this, code] { engine_.input().keyPressed(code); });
        } else if (type == EMSCRIPTEN_EVENT_KEYUP) {
            deliver([this, code] { engine_.input().keyReleased(code); });
        }
        return true;
    }

    void visibility(bool hidden) {
        if (closed_ || hidden == hidden_) {
            return;
        }
        hidden_ = hidden;
        if (hidden) {
            input_.releaseTouch();
        } else {
            clock_.resume(emscripten_get_now() / 1000.0);
        }
        if (app_) {
            if (hidden) {
                app_->enteredBackground();
            } else {
                app_->enteredForeground();
            }
        }
    }

    static WebPage& of(void* data) { return *static_cast<WebPage*>(data); }

    void installCallbacks() {
        const char* canvas = canvas_.c_str();
        // Touches answered here are not turned into mouse events by the browser as well.
        const em_touch_callback_func onTouch = [](int type, const EmscriptenTouchEvent* event,
                                                  void* data) -> EM_BOOL {
            of(data).touches(type, *event);
            return EM_TRUE;
        };
        emscripten_set_touchstart_callback(canvas, this, EM_FALSE, onTouch);
        emscripten_set_touchmove_callback(canvas, this, EM_FALSE, onTouch);
        emscripten_set_touchend_callback(canvas, this, EM_FALSE, onTouch);
        emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, onTouch);
        // The mouse is pressed on the canvas but followed over the whole window, so a drag that
        // leaves the canvas still ends.
        const em_mouse_callback_func onMouse = [](int type, const EmscriptenMouseEvent* event,
                                                  void* data) -> EM_BOOL {
            of(data).mouse(type, *event);
            return EM_TRUE;
        };
        emscripten_set_mousedown_callback(canvas, this, EM_FALSE, onMouse);
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouse);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouse);
        const em_key_callback_func onKey = [](int type, const EmscriptenKeyboardEvent* event,
                                              void* data) -> EM_BOOL {
            return of(data).key(type, *event) ? EM_TRUE : EM_FALSE;
        };
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
        emscripten_set_visibilitychange_callback(
            this, EM_FALSE,
            [](int, const EmscriptenVisibilityChangeEvent* event, void* data) -> EM_BOOL {
                of(data).visibility(event->hidden != 0);
                return EM_FALSE;
            });
    }

    Engine& engine_;
    std::string canvas_;
    Size artSize_;
    std::function<void(long long)> beforeFrame_;
    PageInput input_;
    FrameClock clock_{0.0};
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Application> app_;
    Vec2 origin_;
    Size css_;
    Size pixels_;
    long long frames_ = 0;
    std::vector<std::function<void()>> held_;  // the player's input while the level package comes
    bool hidden_ = false;
    bool closed_ = false;
};

WebPage* WebPage::current = nullptr;

WebPlatform::WebPlatform(WebOptions options) : options_(std::move(options)) {
    EngineServices services;
    services.clock = std::make_unique<SystemClock>();
    services.store =
        std::make_unique<LocalStorageStore>(options_.app.name + ".store", options_.app.name);
    auto audio = std::make_unique<WebAudioPlayer>();
    WebAudioPlayer* player = audio.get();
    services.audio = std::move(audio);
    for (const auto& root : options_.assetRoots) {
        services.assets.addRoot(root);
    }
    for (int i = 0; i < web_late_file_count(); ++i) {
        char* path = web_late_file_path(i);
        if (path == nullptr) {
            logPrintf(LogPriority::Error, "assets", "no memory left to list the page's late files");
            break;
        }
        services.assets.addLateFile(path);
        std::free(path);
    }
    engine_ = std::make_unique<Engine>(std::move(services));
    engine_->createView(options_.app.title);
    player->attach(engine_->assets());
}

WebPlatform::~WebPlatform() {
    if (page_) {
        page_->close();
    }
    page_.reset();
}

bool WebPlatform::start(std::unique_ptr<Application> app) {
    page_ = std::make_unique<WebPage>(*engine_, options_);
    const ContextAttributes attributes = app ? app->contextAttributes() : ContextAttributes{};
    if (!page_->open(attributes)) {
        page_.reset();
        return false;
    }
    // The game starts once the browser has decoded the pictures it loads at its start.
    app_ = std::move(app);
    decodePicturesInBrowser(options_.pictureFolder, [this] { page_->launch(std::move(app_)); });
    return true;
}

}  // namespace engine

extern "C" {

EMSCRIPTEN_KEEPALIVE void tandrelle_web_back() {
    if (engine::WebPage::current != nullptr) {
        engine::WebPage::current->back();
    }
}

EMSCRIPTEN_KEEPALIVE void tandrelle_web_page_hidden() {
    if (engine::WebPage::current != nullptr) {
        engine::WebPage::current->close();
    }
}

}  // extern "C"
