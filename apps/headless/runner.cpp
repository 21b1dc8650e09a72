// The frame loop of the headless program. Frames are numbered from 0; the events of frame f are
// delivered just before frame f runs, and the trace tags everything with the frame being run
// (launch counts as frame 0, shut-down as the frame after the last one). The screenshot of frame f
// shows the screen once frame f has run.
#include "apps/headless/runner.h"

#include <memory>

#include "apps/app_info.h"
#include "apps/headless/asset_roots.h"
#include "apps/headless/data_dir.h"
#include "apps/headless/screenshots.h"
#include "apps/trace/trace_writer.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/app/game_widget.h"
#include "game/host/app_delegate.h"
#include "game/host/game_host.h"
#include "game/host/main_layer.h"
#include "game/scene/game_scene.h"

namespace {

void traceNative(const char* name, long long answer, bool hasAnswer) {
    if (hasAnswer) {
        const TraceField fields[] = {traceText("name", name), traceNumber("answer", answer)};
        trace_writer::write("native", fields, 2);
    } else {
        const TraceField fields[] = {traceText("name", name)};
        trace_writer::write("native", fields, 1);
    }
}

void deliver(engine::HeadlessPlatform& platform, const ScriptEvent& event) {
    const engine::Vec2 pixel{static_cast<float>(event.x), static_cast<float>(event.y)};
    switch (event.kind) {
        case ScriptEvent::Press:
            platform.touchDesign(engine::TouchPhase::Began, pixel);
            break;
        case ScriptEvent::Move:
            platform.touchDesign(engine::TouchPhase::Moved, pixel);
            break;
        case ScriptEvent::Release:
            platform.touchDesign(engine::TouchPhase::Ended, pixel);
            break;
        case ScriptEvent::Back:
            platform.key(engine::KeyCode::Back);
            break;
        case ScriptEvent::NativeIsMenuShowing:
            traceNative("isMenuShowing", MainLayer::isMenuShowed() ? 1 : 0, true);
            break;
        case ScriptEvent::NativeBackToMenu:
            traceNative("backToMenu", 0, false);
            MainLayer::backToMenuView();
            break;
        case ScriptEvent::NativeQuit:
            traceNative("quit", 0, false);
            MainLayer::quitGame();
            break;
        case ScriptEvent::DumpBoard:
            if (w != nullptr) {
                w->gameScene()->traceBoard();
            }
            break;
    }
}

}  // namespace

engine::HeadlessOptions headlessOptions(const Options& options, const std::string& dataDir) {
    engine::HeadlessOptions headless;
    headless.app = tandrelleAppInfo();
    headless.clockStart = static_cast<double>(options.seed);
    headless.dataDir = dataDir;
    headless.assetRoots = options.assetDirs;
    headless.assetRoots.push_back(builtAssetDir());
    headless.frameSize = {static_cast<float>(options.windowWidth),
                          static_cast<float>(options.windowHeight)};
    return headless;
}

RunResult runGame(const Options& options, const std::string& dataDir,
                  const std::vector<ScriptEvent>& events) {
    engine::HeadlessPlatform platform(headlessOptions(options, dataDir));
    Screenshots screenshots(options.screenshots);
    trace_writer::setFrame(0);
    platform.launch(std::make_unique<AppDelegate>());
    size_t next = 0;
    long long frame = 0;
    while (frame < options.frames && !platform.engine().endRequested()) {
        trace_writer::setFrame(frame);
        for (; next < events.size() && events[next].frame <= frame; ++next) {
            deliver(platform, events[next]);
        }
        // A quit delivered just now ends the run before this frame.
        if (platform.engine().endRequested()) {
            break;
        }
        platform.step();
        screenshots.afterFrame(frame, platform.engine());
        ++frame;
    }
    trace_writer::setFrame(frame);
    RunResult result;
    result.frames = frame;
    result.screenshotsWritten = screenshots.finish(frame);
    platform.shutdown();
    result.progressSaved = progressSaved(platform.engine().store(), dataDir);
    if (options.dumpStore) {
        dumpStore(platform.engine().store());
    }
    return result;
}
