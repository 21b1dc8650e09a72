// Screenshots through the offscreen GL target. Builds without it still accept the option and say
// once that screenshots are unavailable.
#include "apps/headless/screenshots.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"

#ifdef TANDRELLE_HAS_OFFSCREEN_GL
#include "engine/platform/headless_gl/offscreen_gl.h"
#include "engine/render/renderer.h"
#endif

// Requests are matched to frames by number and drawn one by one, with misses counted in failures_.
// afterFrame hands the path of a due request to take, which builds the context and renderer on
// first use and keeps them in gl_. A failed setup sets glFailed_, and later requests then fail
// without another try. Call finish once, after the last frame, since each call adds the unreached
// requests again.
struct Screenshots::Gl {
#ifdef TANDRELLE_HAS_OFFSCREEN_GL
    std::unique_ptr<engine::OffscreenGl> context;
    // Members are destroyed in reverse order, so the renderer goes before the context it was made
    // on.
    std::unique_ptr<engine::Renderer> renderer;
#endif
};

Screenshots::Screenshots(std::vector<std::pair<long long, std::string>> requests)
    : requests_(std::move(requests)) {
    std::stable_sort(requests_.begin(), requests_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Defined here because unique_ptr can only delete Gl where the struct is complete.
Screenshots::~Screenshots() = default;

void Screenshots::afterFrame(long long frame, engine::Engine& engine) {
    for (const auto& request : requests_) {
        if (request.first == frame && !take(engine, request.second)) {
            ++failures_;
        }
    }
}

bool Screenshots::finish(long long framesRun) {
    for (const auto& request : requests_) {
        // Frames count from 0: a run of 100 frames ends with frame 99, so a request for 100 is
        // reported.
        if (request.first >= framesRun) {
            std::fprintf(stderr,
                         "tandrelle-headless: no screenshot %s: the run ended at frame %lld\n",
                         request.second.c_str(), framesRun);
            ++failures_;
        }
    }
    return failures_ == 0;
}

bool Screenshots::take(engine::Engine& engine, const std::string& path) {
#ifdef TANDRELLE_HAS_OFFSCREEN_GL
    const engine::View* view = engine.view();
    // A missing view fails this request only; glFailed_ stays unset, so a later frame can still
    // succeed.
    if (glFailed_ || view == nullptr) {
        return false;
    }
    const int width = static_cast<int>(view->frameSize().width);
    const int height = static_cast<int>(view->frameSize().height);
    if (gl_ == nullptr) {
        gl_ = std::make_unique<Gl>();
        std::string why;
        gl_->context = engine::OffscreenGl::create(width, height, &why);
        if (gl_->context != nullptr) {
            gl_->renderer =
                engine::Renderer::create(engine::OffscreenGl::loader(), engine::GlDialect::Gles2);
            if (gl_->renderer == nullptr) {
                why = "the renderer cannot start";
            }
        }
        // Covers both failures, as no renderer is tried without a context.
        if (gl_->renderer == nullptr) {
            std::fprintf(stderr, "tandrelle-headless: no screenshots: %s\n", why.c_str());
            glFailed_ = true;
            return false;
        }
    }
    const engine::Node* scene = engine.runningScene();
    engine::Scene empty;
    gl_->renderer->drawFrame(scene ? *scene : empty, *view, gl_->context->width(),
                             gl_->context->height());
    if (!engine::writePng(gl_->context->read(), path)) {
        std::fprintf(stderr, "tandrelle-headless: cannot write the screenshot %s\n", path.c_str());
        return false;
    }
    return true;
#else
    (void)engine;
    (void)path;
    // Here the flag only keeps the message to one; each request still returns false and counts as
    // a failure.
    if (!glFailed_) {
        std::fprintf(stderr,
                     "tandrelle-headless: this build has no offscreen GL: no screenshots\n");
        glFailed_ = true;
    }
    return false;
#endif
}
