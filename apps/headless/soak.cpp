// The soak's loop. Each frame it reads which screen is up and, when its finger is free, picks the
// next action from the screen's own controls and from anywhere at all: the buttons of the title,
// pause, help and options screens and of the result dialogs, chains the autoplayer's planner
// finds, random drags over the board, random taps, the back key, the native calls, waits, and
// now and then a wait for the level's end that lets its clock run out. Touches go out two frames
// apart, more than a 25 ms game cycle, so the game takes each one.
//
// The run starts from a profile placed at a level chosen by the seed and continues it; like a
// player with progress it seldom presses Start, which begins the pack again. So different seeds
// reach different parts of the pack, its last level and the game-won dialog included.
//
// The back key on the title screen would quit the game, and a native quit always does; the soak
// sends neither, so the run lasts for all its events.
#include "apps/headless/soak.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "apps/headless/runner.h"
#include "apps/headless/screen_reader.h"
#include "apps/headless/start_profile.h"
#include "apps/headless/touch_hand.h"
#include "apps/trace/trace_writer.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/app/game_widget.h"
#include "game/host/app_delegate.h"
#include "game/host/game_host.h"
#include "game/host/main_layer.h"
#include "game/levels/chain_planner.h"
#include "game/profile/game_profile.h"
#include "game/rules/rule_numbers.h"
#include "game/scene/game_scene.h"
#include "game/scene/scene_private.h"
#include "game/toolkit/buttons.h"
#include "game/tools/game_tool.h"
#include "game/tools/tool_set.h"
#include "game/ui/dialogs.h"
#include "game/ui/help_widget.h"
#include "game/ui/level_map.h"
#include "game/ui/map_progress.h"
#include "game/ui/menu_widget.h"
#include "game/ui/option_widget.h"
#include "game/ui/panels.h"

namespace {

// Exit code of a soak that the game ended early.
constexpr int kSoakEndedEarly = 6;
// Frames from one touch to the next.
constexpr int kFramesPerTouch = 2;
// The most frames the soak idles after an action, and the longest ordinary wait.
constexpr int kMaxIdle = 8;
constexpr int kMaxWait = 600;
// A wait for the level's end gives up after this many frames (a level has 600 s, 36,000 frames,
// and the clock tool can add more).
constexpr int kMaxResultWait = 48000;
// The design screen a random touch lands on.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

enum ScreenKind {
    TitleScreen,
    MenuOverGame,
    PauseMenu,
    HelpScreen,
    OptionsScreen,
    HintBalloon,
    Play,
    LevelWonDialog,
    LevelFailedDialog,
    GameWonDialog,
    MapScreen,
    kScreenKinds
};
const char* const kScreenNames[kScreenKinds] = {"title",   "menu",     "pause", "help",
                                                "options", "hint",     "play",  "won",
                                                "failed",  "game_won", "map"};

struct Counts {
    long long events = 0;
    long long frames = 0;
    long long levelsStarted = 0;
    long long levelsWon = 0;
    long long levelsFailed = 0;
    long long chains = 0;
    long long screens[kScreenKinds] = {};
};

// The counts the trace sink adds to; the soak that runs owns them.
Counts* counts = nullptr;

long long numberField(const TraceField* fields, size_t count, const char* key) {
    for (size_t i = 0; i < count; ++i) {
        if (fields[i].kind == TraceField::Number && std::string(fields[i].key) == key) {
            return fields[i].number;
        }
    }
    return 0;
}

// Counts the game's events and writes them to the trace, when one is open.
void countingSink(const char* event, const TraceField* fields, size_t count) {
    const std::string name = event;
    if (name == "level-setup" && numberField(fields, count, "result") == 1) {
        ++counts->levelsStarted;
    } else if (name == "level-won") {
        ++counts->levelsWon;
    } else if (name == "level-failed") {
        ++counts->levelsFailed;
    } else if (name == "chain") {
        ++counts->chains;
    }
    trace_writer::write(event, fields, count);
}

long long peakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QPoint centreOf(const QRect& rect) {
    return QPoint(rect.x() + rect.width() / 2, rect.y() + rect.height() / 2);
}

void addButton(std::vector<QPoint>* points, const QButton* button) {
    if (button != nullptr && button->isVisible()) {
        points->push_back(centreOf(button->geometory()));
    }
}

bool isOpen(const GameScene& scene, const GamePanel* panel) {
    const std::list<GamePanel*>& open = scene.d->panelControl->activePanels;
    return std::find(open.begin(), open.end(), panel) != open.end();
}

ScreenKind classify(const Screen& screen) {
    const GameScene& scene = *w->gameScene();
    const MenuWidget& menu = *scene.menu;
    if (menu.currentPage == MenuWidget::HelpPage) {
        return HelpScreen;
    }
    if (menu.currentPage == MenuWidget::OptionsPage) {
        return OptionsScreen;
    }
    if (menu.currentPage == MenuWidget::MapPage) {
        return MapScreen;
    }
    if (menu.isActive()) {
        if (gameProfile->paused) {
            return PauseMenu;
        }
        return menu.isIdleState() ? TitleScreen : MenuOverGame;
    }
    if (screen.result == Screen::Failed) {
        return LevelFailedDialog;
    }
    if (screen.result == Screen::Won) {
        return isOpen(scene, scene.d->gameWinDialog.get()) ? GameWonDialog : LevelWonDialog;
    }
    return screen.hintShown ? HintBalloon : Play;
}

// The centres of the controls the screen shows.
std::vector<QPoint> controls(ScreenKind kind, const Screen& screen) {
    const GameScene& scene = *w->gameScene();
    const MenuWidget& menu = *scene.menu;
    std::vector<QPoint> points;
    switch (kind) {
        case TitleScreen:
        case MenuOverGame:
        case PauseMenu:
            // Start is left out while Continue offers the progress (act presses it seldom).
            if (!menu.continueButton->isVisible()) {
                addButton(&points, menu.startButton);
            }
            for (const QButton* button : {menu.optionsButton, menu.helpButton, menu.continueButton,
                                          menu.resumeButton, menu.nextButton}) {
                addButton(&points, button);
            }
            break;
        case HelpScreen:
            addButton(&points, menu.helpWidget->backButton);
            addButton(&points, menu.helpWidget->pageButton);
            break;
        case OptionsScreen: {
            const OptionWidget& options = *menu.optionWidget;
            for (const QButton* button : std::initializer_list<const QButton*>{
                     options.backButton, options.soundOnSwitch, options.soundOffSwitch,
                     options.musicOnSwitch, options.musicOffSwitch}) {
                addButton(&points, button);
            }
            break;
        }
        case Play:
            addButton(&points, scene.pauseButton.get());
            if (const GameTool* tool = toolset->currentTool()) {
                points.push_back(centreOf(tool->iconRect()));
            }
            break;
        case LevelWonDialog:
        case LevelFailedDialog:
        case GameWonDialog:
            points.push_back(screen.firstDialogButton);
            points.push_back(screen.exitDialogButton);
            break;
        case MapScreen: {
            // The level to play next (shown on opening), the first level and the way back.
            const int next = std::min(map_progress::nextLevel(), map_progress::levelCount());
            points.push_back(centreOf(menu.levelMap->levelRect(next)));
            points.push_back(centreOf(menu.levelMap->levelRect(1)));
            points.push_back(centreOf(menu.levelMap->backRect()));
            break;
        }
        case HintBalloon:
        case kScreenKinds:
            break;
    }
    return points;
}

class Soak {
  public:
    Soak(const Options& options, const DataDir& dataDir)
        : options_(options), dataDir_(dataDir), random_(static_cast<uint32_t>(options.seed)) {}

    int run() {
        // The seed places the start profile at one of the pack's levels.
        const int startLevel = 1 + static_cast<int>(options_.seed % rules::kLevelsPerPack);
        if (!dataDir_.write({{kProfileKey, profileAt(startLevel)}})) {
            return kProgressNotSaved;
        }
        counts = &counts_;
        setTraceSink(countingSink);
        engine::HeadlessPlatform platform(headlessOptions(options_, dataDir_.path()));
        trace_writer::setFrame(0);
        platform.launch(std::make_unique<AppDelegate>());
        const bool allDelivered = play(platform);
        trace_writer::setFrame(counts_.frames);
        platform.shutdown();
        setTraceSink(nullptr);
        counts = nullptr;
        const bool saved = progressSaved(platform.engine().store(), dataDir_.path());
        if (options_.dumpStore) {
            dumpStore(platform.engine().store());
        }
        report();
        if (!saved) {
            return kProgressNotSaved;
        }
        if (!allDelivered) {
            std::fprintf(stderr, "tandrelle-headless: the game ended after %lld of %lld events\n",
                         counts_.events, options_.soakEvents);
            return kSoakEndedEarly;
        }
        return 0;
    }

  private:
    // Runs until every event is delivered; false when the game ended the engine first.
    bool play(engine::HeadlessPlatform& platform) {
        const long long half = options_.soakEvents / 2;
        ScreenKind shown = kScreenKinds;
        while (counts_.events < options_.soakEvents) {
            if (platform.engine().endRequested()) {
                return false;
            }
            trace_writer::setFrame(counts_.frames);
            const Screen screen = readScreen();
            const ScreenKind kind = classify(screen);
            if (kind != shown) {
                ++counts_.screens[kind];
                shown = kind;
            }
            if (idle_ > 0) {
                --idle_;
            } else if (resultWait_ > 0) {
                resultWait_ = kind == Play || kind == HintBalloon ? resultWait_ - 1 : 0;
            } else if (hand_.busy()) {
                hand_.deliver(platform, true);
                ++counts_.events;
                idle_ = kFramesPerTouch - 1;
            } else {
                act(platform, kind, screen);
            }
            if (peakAtHalf_ == 0 && counts_.events >= half) {
                peakAtHalf_ = peakMemoryKb();
            }
            platform.step();
            ++counts_.frames;
        }
        return true;
    }

    int below(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

    QPoint anywhere() { return QPoint(below(kScreenWidth), below(kScreenHeight)); }

    void tapOneOf(const std::vector<QPoint>& points) {
        hand_.tap(points.empty()
                      ? anywhere()
                      : points[static_cast<size_t>(below(static_cast<int>(points.size())))]);
    }

    // The back key, unless it would quit the game from the title screen.
    void pressBack(engine::HeadlessPlatform& platform) {
        if (MainLayer::isMenuShowed()) {
            hand_.tap(anywhere());
            return;
        }
        platform.key(engine::KeyCode::Back);
        ++counts_.events;
    }

    void callNative() {
        if (chance(50)) {
            MainLayer::isMenuShowed();
        } else {
            MainLayer::backToMenuView();
        }
        ++counts_.events;
    }

    void act(engine::HeadlessPlatform& platform, ScreenKind kind, const Screen& screen) {
        idle_ = below(kMaxIdle + 1);
        // Like a player coming back to a saved game, the first choice is Continue.
        if (kind == TitleScreen && !continued_ && screen.continueShown) {
            hand_.tap(screen.continueButton);
            continued_ = true;
            return;
        }
        if (kind == Play) {
            actInPlay(platform, screen);
            return;
        }
        const int roll = below(100);
        if (kind == HintBalloon) {
            roll < 90 ? hand_.tap(anywhere()) : pressBack(platform);
        } else if (roll < 2 && kind == TitleScreen) {
            hand_.tap(screen.startButton);
        } else if (roll < 75) {
            tapOneOf(controls(kind, screen));
        } else if (roll < 93) {
            hand_.tap(anywhere());
        } else if (roll < 97) {
            pressBack(platform);
        } else {
            callNative();
        }
    }

    // Mostly drags over the board, as a player who looks for chains: some link up, most do not,
    // so a level runs long and often until its clock runs out. Now and then a planned chain, a
    // control, the back key, a native call or a wait. A board still in motion is mostly left to
    // settle.
    void actInPlay(engine::HeadlessPlatform& platform, const Screen& screen) {
        const int roll = below(100);
        if (readyForChain(screen)) {
            if (roll < 8 && playChain()) {
                return;
            }
            if (roll < 85) {
                dragOverBoard();
                return;
            }
        } else if (roll < 50) {
            return;
        } else if (roll < 85) {
            dragOverBoard();
            return;
        }
        const int other = below(1000);
        if (other < 600) {
            hand_.tap(anywhere());
        } else if (other < 680) {
            tapOneOf(controls(Play, screen));
        } else if (other < 685) {
            pressBack(platform);
        } else if (other < 705) {
            callNative();
        } else if (other < 995) {
            idle_ = below(kMaxWait + 1);
        } else {
            resultWait_ = kMaxResultWait;
        }
    }

    static bool readyForChain(const Screen& screen) {
        return screen.acceptsMoves && screen.boardStill && screen.targetsSettled &&
               !screen.hintQueued;
    }

    // A chain the planner finds on the board; false when there is none to play.
    bool playChain() {
        const std::vector<autoplay::Cell> chain = autoplay::planChain(readBoard(), readNeeds());
        if (chain.empty()) {
            return false;
        }
        std::vector<QPoint> path;
        for (const autoplay::Cell& cell : chain) {
            path.push_back(cellCentre(cell));
        }
        hand_.drag(path);
        return true;
    }

    // A press on a random cell and a few moves to neighbouring cells (or anywhere), then the
    // release: chains of every shape, undo steps and drags off the board.
    void dragOverBoard() {
        const GameScene& scene = *w->gameScene();
        if (scene.rows < 1 || scene.columns < 1) {
            hand_.tap(anywhere());
            return;
        }
        autoplay::Cell cell{below(scene.rows), below(scene.columns)};
        std::vector<QPoint> path{cellCentre(cell)};
        for (int steps = below(7); steps > 0; --steps) {
            if (chance(10)) {
                path.push_back(anywhere());
                continue;
            }
            cell.row = std::clamp(cell.row + below(3) - 1, 0, scene.rows - 1);
            cell.column = std::clamp(cell.column + below(3) - 1, 0, scene.columns - 1);
            path.push_back(cellCentre(cell));
        }
        hand_.drag(path);
    }

    void report() const {
        std::string screens;
        for (int kind = 0; kind < kScreenKinds; ++kind) {
            screens += std::string(kind > 0 ? "," : "") + "\"" + kScreenNames[kind] +
                       "\":" + std::to_string(counts_.screens[kind]);
        }
        std::printf(
            "{\"events\":%lld,\"frames\":%lld,\"levels_started\":%lld,\"levels_won\":%lld,"
            "\"levels_failed\":%lld,\"chains\":%lld,\"screens\":{%s},\"peak_kb_at_half\":%lld,"
            "\"peak_kb\":%lld}\n",
            counts_.events, counts_.frames, counts_.levelsStarted, counts_.levelsWon,
            counts_.levelsFailed, counts_.chains, screens.c_str(), peakAtHalf_, peakMemoryKb());
        std::fflush(stdout);
    }

    const Options& options_;
    const DataDir& dataDir_;
    std::mt19937 random_;
    TouchHand hand_;
    Counts counts_;
    int idle_ = 0;
    int resultWait_ = 0;
    bool continued_ = false;
    long long peakAtHalf_ = 0;
};

}  // namespace

int runSoak(const Options& options, const DataDir& dataDir) {
    return Soak(options, dataDir).run();
}
