// The web page's program: the real game on the web backend, its files preloaded under /assets.
// With "trace" in the page's query (index.html?trace) the game's trace goes to the browser console
// as the headless program writes it, one JSON object a line, for tests and bug reports; calling
// Module._tandrelle_dump_board() from the page adds the board to it, and
// Module._tandrelle_trace_layout() the layout line (the window, the field's cells and the controls
// the latest repaint showed, in CSS pixels), so a script knows where to touch.
#include <emscripten.h>

#include <memory>
#include <utility>

#include "apps/app_info.h"
#include "apps/trace/trace_writer.h"
#include "engine/platform/web/web_platform.h"
#include "game/app/game_widget.h"
#include "game/app/layout_trace.h"
#include "game/host/app_delegate.h"
#include "game/host/game_host.h"
#include "game/media/java_bridge.h"
#include "game/scene/game_scene.h"

// The page's side is JavaScript, which clang-format would break.
// clang-format off
EM_JS(int, page_wants_trace, (), {
    return new URLSearchParams(location.search).has('trace') ? 1 : 0;
});
// clang-format on

namespace {

void noJavaCall() {}

// The page never runs in a Java VM, so the bridge's calls do nothing and there is nothing to
// report in the console.
const JavaBridge kPageJavaBridge = {"web page", noJavaCall, noJavaCall};

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tandrelle_dump_board() {
    if (w != nullptr) {
        w->gameScene()->traceBoard();
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void tandrelle_trace_layout() {
    if (w != nullptr) {
        traceLayout(*w->gameScene());
    }
}

int main() {
    setJavaBridge(kPageJavaBridge);
    engine::WebOptions options;
    options.app = tandrelleAppInfo();
    if (page_wants_trace() == 1 && trace_writer::open("-")) {
        options.beforeFrame = [](long long frame) { trace_writer::setFrame(frame); };
    }
    // The page keeps running after main returns; so does the platform.
    static engine::WebPlatform platform(std::move(options));
    return platform.start(std::make_unique<AppDelegate>()) ? 0 : 1;
}
