// The frame loop of the headless program. Frames are numbered from 0; the events of frame f are
// delivered just before frame f runs, and the trace tags everything with the frame being run
// (launch counts as frame 0, shut-down as the frame after the last one). The screenshot of frame f
// shows the screen once frame f has run.
#include "apps/headless/runner.h"

#include <memory>

#include "apps/app_info.h"
#include "apps/headless/asset_roots.h"
#include "apps/headless/data_dir.h"
#include "apps/headless/design_finger.h"
#include "apps/headless/screenshots.h"
#include "apps/trace/trace_writer.h"
#include "engine/core/view.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/app/game_widget.h"
#include "game/app/layout_trace.h"
#include "game/host/app_delegate.h"
#include "game/host/game_host.h"
#include "game/host/main_layer.h"
#include "game/profile/progress_trace.h"
#include "game/scene/game_scene.h"

namespace {

// Without hasAnswer the answer argument is ignored and the field is left out, so a call that
// returns nothing differs from one that answered 0. The count passed to write has to match the
// array.
void traceNative(const char* name, long long answer, bool hasAnswer) {
    if (hasAnswer) {
        const TraceField fields[] = {traceText("name", name), traceNumber("answer", answer)};
        trace_writer::write("native", fields, 2);
    } else {
        const TraceField fields[] = {traceText("name", name)};
        trace_writer::write("native", fields, 1);
    }
}

// Meant for the three touch kinds only; deliver passes no others, and anything but Press or Move
// would come out as Ended.
engine::TouchPhase phaseOf(ScriptEvent::Kind kind) {
    if (kind == ScriptEvent::Press) {
        return engine::TouchPhase::Began;
    }
    return kind == ScriptEvent::Move ? engine::TouchPhase::Moved : engine::TouchPhase::Ended;
}

// The script's touches: design pixels through the layout, or window pixels as they are.
class ScriptFinger {
  public:
    explicit ScriptFinger(bool windowPixels) : windowPixels_(windowPixels) {}
    void touch(engine::HeadlessPlatform& platform, const ScriptEvent& event) {
        if (windowPixels_) {
            touchWindowPixel(platform, phaseOf(event.kind), event.x, event.y);
        } else {
            design_.touch(platform, phaseOf(event.kind), event.x, event.y);
        }
    }

  private:
    bool windowPixels_;
    // Part of the finger, which runGame creates once, so the same DesignFinger handles every
    // design touch of the run.
    DesignFinger design_;
};

// Carries out one script event at once, between two frames. The switch has no default, so a new
// event kind does nothing until it gets a case here.
void deliver(engine::HeadlessPlatform& platform, ScriptFinger& finger, const ScriptEvent& event) {
    switch (event.kind) {
        case ScriptEvent::Press:
        case ScriptEvent::Move:
        case ScriptEvent::Release:
            finger.touch(platform, event);
            break;
        case ScriptEvent::Back:
            platform.key(engine::KeyCode::Back);
            break;
        case ScriptEvent::NativeIsMenuShowing:
            traceNative("isMenuShowing", MainLayer::isMenuShowed() ? 1 : 0, true);
            break;
        case ScriptEvent::NativeBackToMenu:
            // Traced before the call, so whatever the call itself writes to the trace comes after
            // the record that caused it.
            traceNative("backToMenu", 0, false);
            MainLayer::backToMenuView();
            break;
        case ScriptEvent::NativeQuit:
            traceNative("quit", 0, false);
            MainLayer::quitGame();
            break;
        case ScriptEvent::DumpBoard:
            // The game widget may not exist at this point, and then there is no scene to dump and
            // the event passes without a trace.
            if (w != nullptr) {
                w->gameScene()->traceBoard();
            }
            break;
        case ScriptEvent::DumpLayout:
            if (w != nullptr) {
                traceLayout(*w->gameScene());
            }
            break;
        case ScriptEvent::DumpProgress:
            traceLevelProgress();
            break;
        case ScriptEvent::Window:
            // The game follows the new shape in the frame that comes next.
            if (engine::View* view = platform.engine().view()) {
                // For this event x and y carry the new width and height.
                view->setFrameSize({static_cast<float>(event.x), static_cast<float>(event.y)});
            }
            break;
    }
}

}  // namespace

engine::HeadlessOptions headlessOptions(const Options& options, const std::string& dataDir) {
    engine::HeadlessOptions headless;
    headless.app = tandrelleAppInfo();
    headless.clockStart = static_cast<double>(options.seed);
    const bool daily = options.autoplayLevels == Options::AutoplayLevels::Daily;
    if (daily || options.todaySet) {
        // The day of a daily autoplay takes precedence over --today. With neither given,
        // headless.today keeps its default.
        const CalendarDay& day = daily ? options.autoplayDay : options.today;
        headless.today = engine::LocalDate{day.year, day.month, day.day};
    }
    headless.dataDir = dataDir;
    headless.assetRoots = options.assetDirs;
    // Appended last, so the folders from the command line come before the built assets in the
    // list.
    headless.assetRoots.push_back(builtAssetDir());
    headless.frameSize = {static_cast<float>(options.windowWidth),
                          static_cast<float>(options.windowHeight)};
    return headless;
}

RunResult runGame(const Options& options, const std::string& dataDir,
                  const std::vector<ScriptEvent>& events) {
    engine::HeadlessPlatform platform(headlessOptions(options, dataDir));
    Screenshots screenshots(options.screenshots);
    // Set before launch, because starting the game can already write trace records.
    trace_writer::setFrame(0);
    platform.launch(std::make_unique<AppDelegate>());
    ScriptFinger finger(options.windowTouches);
    size_t next = 0;
    long long frame = 0;
    // With zero frames the loop is skipped, but launch and shut-down still take place.
    while (frame < options.frames && !platform.engine().endRequested()) {
        trace_writer::setFrame(frame);
        // Relies on the events being sorted by frame, as it stops at the first one that is still
        // to come. With events at frames 0, 0 and 3, two are delivered before frame 0 and one
        // before frame 3. Events at or beyond options.frames are not delivered.
        for (; next < events.size() && events[next].frame <= frame; ++next) {
            deliver(platform, finger, events[next]);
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
    // Asked only after shutdown, so that what the game saves on its way out counts too. The store
    // dump below follows for the same reason.
    result.progressSaved = progressSaved(platform.engine().store(), dataDir);
    if (options.dumpStore) {
        dumpStore(platform.engine().store());
    }
    return result;
}
