// The autoplayer's loop. Each frame it reads the screen, sends at most one touch, and runs the
// frame on the virtual clock, so a run takes only as long as the machine needs and the same seed
// plays the same way. It taps Start or Continue on the title screen (and the level on the map
// Continue opens; past the pack, the next level there), or Daily for the daily level, taps hint
// balloons away, and
// once the board has settled chooses the next chain (or taps the clock when the tool bar offers
// it); a won level's dialog leads on with "Next Level". At the beginner's pace it waits between
// chains, draws a short chain at random from the seed and never uses a tool.
//
// A lost level is recorded and then played again through "Restart Level", since the game offers
// no way past a level that is not won; only the first attempt gets a line, so every level of the
// range has exactly one, in order. A stuck level (its targets take nothing for a long time) is
// recorded the same way, left with the back key and started afresh with Continue. A level lost
// kMaxAttempts times, one that never ends, or one that fails to load stops the run: it and the
// levels after it are recorded as lost.
#include "apps/headless/autoplay.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "apps/headless/level_report.h"
#include "apps/headless/runner.h"
#include "apps/headless/screen_reader.h"
#include "apps/headless/start_profile.h"
#include "apps/headless/touch_hand.h"
#include "apps/trace/trace_writer.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/host/app_delegate.h"
#include "game/levels/chain_planner.h"
#include "game/levels/generated_level.h"
#include "game/profile/profile_store.h"

namespace {

// Lost attempts at one level after which the run stops.
constexpr int kMaxAttempts = 3;
// A tap that dismisses hint balloons lands left of the board, away from every button.
const QPoint kHintDismissTap(40, 400);
// A still board that keeps empty cells this long has cells no item can reach; play on with it.
constexpr int kStillFramesWithHoles = 30;
// Seconds of the level clock without any target taking points after which the level is stuck:
// a region of the board without a chain never changes while another region has chains, so
// fallers held there never come down, and the clock tool keeps the level from running out.
constexpr int kStallSeconds = 600;
// A level still running after an hour of game time is stuck (the clock tool can keep adding
// time, so the level clock alone does not bound it).
constexpr long long kLevelFrameLimit = 60LL * 60 * 60;
// The game's timers, its level clock among them, advance by each frame's whole milliseconds, so
// a headless frame of 1/60 s moves the clock 16 ms.
constexpr int kClockMsPerFrame = static_cast<int>(1000.0f / 60.0f);
// A beginner makes at most one chain in 4 s of the running level clock.
constexpr int kBeginnerFramesBetweenChains = (4000 + kClockMsPerFrame - 1) / kClockMsPerFrame;

// The running level's counts, from the end of its start-up reveal to its result.
struct Tally {
    bool active = false;
    LevelReport report;
    int startScore = 0;
    int lastTimeLeft = 0;
    int missing = INT_MAX;  // the fewest points the targets have missed so far
    int lastProgress = 0;   // seconds used when they last took points
    // Frames of the running clock since the last chain; a beginner's first chain waits too.
    int framesSinceChain = 0;
};

class Autoplayer {
  public:
    Autoplayer(const Options& options, const DataDir& dataDir)
        : options_(options),
          dataDir_(dataDir),
          next_(options.autoplayFirst),
          random_(static_cast<std::mt19937::result_type>(options.seed)) {}

    int run() {
        if (!dataDir_.write(startStore())) {
            return kProgressNotSaved;
        }
        engine::HeadlessPlatform platform(headlessOptions(options_, dataDir_.path()));
        trace_writer::setFrame(0);
        platform.launch(std::make_unique<AppDelegate>());
        const bool rangeInPack = play(platform);
        trace_writer::setFrame(frame_);
        platform.shutdown();
        const bool saved = progressSaved(platform.engine().store(), dataDir_.path());
        if (options_.dumpStore) {
            dumpStore(platform.engine().store());
        }
        if (!rangeInPack) {
            return 2;
        }
        if (!saved) {
            return kProgressNotSaved;
        }
        if (notLoaded_) {
            return kAutoplayLevelNotLoaded;
        }
        return anyLost_ ? kAutoplayLevelLost : 0;
    }

  private:
    bool daily() const { return options_.autoplayLevels == Options::AutoplayLevels::Daily; }
    bool beyond() const { return options_.autoplayLevels == Options::AutoplayLevels::Beyond; }

    // The store the run starts from: the pack's range from a profile placed at its first level;
    // the levels after the pack from a finished pack with those before the first won; the daily
    // level from the store as it is (its record and streak carry over from day to day).
    std::vector<std::pair<std::string, std::string>> startStore() const {
        if (daily()) {
            return {};
        }
        if (!beyond()) {
            return {{kProfileKey, profileAt(next_)}};
        }
        std::string won = "1;";
        for (int level = levels::kFirstBeyondLevel; level < next_; ++level) {
            won += level > levels::kFirstBeyondLevel ? ",1:0" : "1:0";
        }
        return {{kProfileKey, profileAt(levels::kFirstBeyondLevel)}, {kBeyondProgressKey, won}};
    }

    // Plays the range; false when it lies beyond the pack.
    bool play(engine::HeadlessPlatform& platform) {
        for (;;) {
            trace_writer::setFrame(frame_);
            const Screen screen = readScreen();
            if (!daily() && !beyond() && screen.titleMenu &&
                screen.packLevels < options_.autoplayLast) {
                std::fprintf(stderr, "tandrelle-headless: levels %d-%d: the pack has %d levels\n",
                             options_.autoplayFirst, options_.autoplayLast, screen.packLevels);
                return false;
            }
            if (screen.setUpFailed) {
                std::fprintf(stderr, "tandrelle-headless: level %d failed to load\n", screen.level);
                notLoaded_ = true;
                giveUp(screen);
                return true;
            }
            track(screen);
            if (hand_.busy()) {
                hand_.deliver(platform, !screen.touchPending);
            } else if (!act(screen)) {
                return true;
            }
            if (++levelFrames_ > kLevelFrameLimit || platform.engine().endRequested()) {
                std::fprintf(stderr, "tandrelle-headless: level %d never ended\n", next_);
                giveUp(screen);
                return true;
            }
            platform.step();
            ++frame_;
        }
    }

    void track(const Screen& screen) {
        stillFrames_ = screen.boardStill && !screen.boardFull ? stillFrames_ + 1 : 0;
        if (screen.inLevel && !tally_.active) {
            tally_.active = true;
            tally_.startScore = screen.score;
            tally_.lastTimeLeft = screen.timeLeft;
        }
        if (!tally_.active) {
            return;
        }
        // The clock tool puts time back; only the seconds that ran down count as used.
        tally_.report.seconds += std::max(0, tally_.lastTimeLeft - screen.timeLeft);
        tally_.lastTimeLeft = screen.timeLeft;
        // A balloon on screen holds the clock.
        if (screen.inLevel && !screen.hintShown && !screen.hintQueued) {
            ++tally_.framesSinceChain;
        }
        if (screen.pointsMissing < tally_.missing) {
            tally_.missing = screen.pointsMissing;
            tally_.lastProgress = tally_.report.seconds;
        }
    }

    // What to do when no touch is waiting; false once the range is played.
    bool act(const Screen& screen) {
        if (screen.result != Screen::NoResult && tally_.active) {
            return endAttempt(screen);
        }
        if (screen.result != Screen::NoResult) {
            // The dialog stays until the tap lands: "Next Level" or "Restart Level".
            hand_.tap(screen.firstDialogButton);
        } else if (screen.mapShown) {
            hand_.tap(screen.nextLevelButton);
        } else if (screen.titleMenu && daily()) {
            hand_.tap(screen.dailyButton);
        } else if (screen.titleMenu) {
            hand_.tap(screen.continueShown ? screen.continueButton : screen.startButton);
        } else if (screen.hintShown) {
            hand_.tap(kHintDismissTap);
        } else if (screen.inLevel && tally_.report.seconds - tally_.lastProgress >= kStallSeconds) {
            if (!recordAttempt(false, screen)) {
                return false;
            }
            hand_.pressBack();
        } else if (readyForMove(screen)) {
            move(screen);
        }
        return true;
    }

    // A result dialog: the next level, or the same one again.
    bool endAttempt(const Screen& screen) {
        if (!recordAttempt(screen.result == Screen::Won, screen)) {
            return false;
        }
        hand_.tap(screen.firstDialogButton);
        return true;
    }

    // The end of an attempt at the level, written as its line when it is the first; false once
    // the range is over.
    bool recordAttempt(bool won, const Screen& screen) {
        if (!lineWritten_) {
            writeLine(won, screen);
        }
        tally_ = Tally();
        levelFrames_ = 0;
        if (won) {
            ++next_;
            lineWritten_ = false;
            attempts_ = 0;
        } else if (++attempts_ >= kMaxAttempts) {
            std::fprintf(stderr, "tandrelle-headless: level %d lost %d times\n", next_, attempts_);
            giveUp(screen);
            return false;
        }
        // A lost last level is not played again: the range has all its lines.
        return next_ <= options_.autoplayLast && (won || next_ < options_.autoplayLast);
    }

    // Like a player the autoplayer looks at a settled board before it moves; a beginner also
    // takes its time between chains.
    bool readyForMove(const Screen& screen) const {
        if (options_.beginnerPace && tally_.framesSinceChain < kBeginnerFramesBetweenChains) {
            return false;
        }
        return screen.acceptsMoves && !screen.hintQueued && !screen.touchPending &&
               screen.targetsSettled && (screen.boardFull || stillFrames_ >= kStillFramesWithHoles);
    }

    void move(const Screen& screen) {
        const std::vector<autoplay::TargetNeed> needs = readNeeds();
        if (needs.empty()) {
            return;  // every target is filled: the win comes once they have sunk away
        }
        // A full bar earns nothing more, so the clock is used at once: waiting would only waste
        // the points that fill the bar again.
        if (screen.clockReady && !options_.beginnerPace) {
            hand_.tap(screen.clockButton);
            ++tally_.report.tools;
            return;
        }
        const std::vector<autoplay::Cell> chain =
            options_.beginnerPace ? autoplay::pickBeginnerChain(readBoard(), needs, &random_)
                                  : autoplay::planChain(readBoard(), needs);
        if (chain.empty()) {
            return;  // the game shuffles a settled board that has no chain
        }
        std::vector<QPoint> path;
        for (const autoplay::Cell& cell : chain) {
            path.push_back(cellCentre(cell));
        }
        hand_.drag(path);
        tally_.framesSinceChain = 0;
        ++tally_.report.chains;
        tally_.report.longest = std::max(tally_.report.longest, static_cast<int>(chain.size()));
    }

    void writeLine(bool won, const Screen& screen) {
        LevelReport line = tally_.report;
        line.level = next_;
        if (const levels::GeneratedLevel* level = readGeneratedLevel()) {
            line.grade = levels::gradeName(level->grade);
            line.proofMs = level->proofMs;
        }
        if (daily()) {
            line.daily = formatDay(options_.autoplayDay);
            line.stars = readDailyStars();
        }
        line.won = won;
        line.score = tally_.active ? screen.score - tally_.startScore : 0;
        std::printf("%s\n", formatReport(line).c_str());
        std::fflush(stdout);
        anyLost_ = anyLost_ || !won;
        lineWritten_ = true;
    }

    // Records the level being played, unless it has its line, and every later one as lost.
    void giveUp(const Screen& screen) {
        if (!lineWritten_) {
            writeLine(false, screen);
        }
        tally_ = Tally();
        for (++next_; next_ <= options_.autoplayLast; ++next_) {
            writeLine(false, screen);
        }
    }

    const Options& options_;
    const DataDir& dataDir_;
    int next_;  // the level whose line comes next
    bool anyLost_ = false;
    bool notLoaded_ = false;
    long long frame_ = 0;
    TouchHand hand_;
    Tally tally_;
    bool lineWritten_ = false;  // the level being played has its line
    int attempts_ = 0;          // lost attempts at it
    int stillFrames_ = 0;
    long long levelFrames_ = 0;
    std::mt19937 random_;  // the beginner's choices, from the run's seed
};

}  // namespace

int runAutoplay(const Options& options, const DataDir& dataDir) {
    return Autoplayer(options, dataDir).run();
}
