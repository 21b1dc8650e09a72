// Playing a generated level: the levels after the pack and the daily level, each made once and
// kept, set up through the pack's reader, and their results kept in their own records.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "game/board/scene_file.h"
#include "game/core/game_clock.h"
#include "game/core/qtimer.h"
#include "game/core/trace.h"
#include "game/levels/generated_level.h"
#include "game/levels/level_hash.h"
#include "game/profile/game_profile.h"
#include "game/scene/game_scene.h"
#include "game/scene/scene_private.h"
#include "game/targets/target_control.h"
#include "game/ui/menu_widget.h"
#include "game/ui/notice_banner.h"

namespace {

// The wait before the remaining time is counted up in the won dialog; countUpStatistics switches
// the timer to its own shorter step on its first tick.
constexpr int kCountUpDelay = 1000;

StarThresholds::Level thresholdsOf(const levels::GeneratedLevel& level) {
    return StarThresholds::Level{level.twoStarScore, level.threeStarScore};
}

// The prefix keeps numbered and daily levels apart in the single slot generated() fills: level 120
// gives "beyond:120", which no day's key can equal.
std::string beyondKey(int level) {
    return "beyond:" + std::to_string(level);
}

std::string dailyKey(const CalendarDay& day) {
    return "daily:" + formatDay(day);
}

// What was made, for the trace: its name, grade, the time its proof took and a hash of its bytes
// that another build can compare.
void traceMade(const std::string& key, const levels::GeneratedLevel& level) {
    // Sixteen hex digits and the closing null take 17 of the 24 bytes; the zero padding gives each
    // hash the same width.
    char hash[24];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(levels::textHash(level.sceneText)));
    traceEvent("level-made",
               {traceText("name", key.c_str()), traceText("grade", levels::gradeName(level.grade)),
                traceNumber("proof_ms", level.proofMs), traceNumber("candidates", level.candidates),
                traceText("hash", hash)});
}

}  // namespace

// The slot keeps its level after play moves back to the pack, so the kind of play is asked first.
// Null also follows a level that could not be made.
const levels::GeneratedLevel* GameScene::generatedLevel() const {
    return playKind_ == PlayKind::Pack ? nullptr : generated_.get();
}

std::string GameScene::levelName() const {
    return playKind_ == PlayKind::Daily ? "Daily" : "Level " + std::to_string(levelNumber);
}

// A cache of one level: asking again for the same key returns the same object, so a replay is not
// made anew. With a day given, the number is not used. The pointer belongs to generated_ and dies
// when another key is asked for.
const levels::GeneratedLevel* GameScene::generated(const std::string& key, int level,
                                                   const CalendarDay* day) {
    if (generated_ == nullptr || generatedKey_ != key) {
        // Emptied before making, so a failure leaves null rather than the previous level, and the
        // next call with this key tries again.
        generated_.reset();
        generatedKey_.clear();
        std::optional<levels::GeneratedLevel> made =
            day != nullptr ? levels::dailyLevel(*day) : levels::beyondLevel(level);
        if (made) {
            generated_ = std::make_unique<levels::GeneratedLevel>(std::move(*made));
            generatedKey_ = key;
            traceMade(key, *generated_);
        }
    }
    if (generated_ == nullptr) {
        postNotice(day != nullptr ? "The daily level cannot be made today"
                                  : "Level " + std::to_string(level) + " cannot be made");
    }
    return generated_.get();
}

int GameScene::startGenerated(PlayKind kind, int number, const levels::GeneratedLevel* level) {
    // Set before buildLevel, which picks the banner by it, and before levelName() can be asked for
    // a failure notice. A null level skips the build and gives 0, on which the callers leave for a
    // menu.
    playKind_ = kind;
    const int result = level != nullptr ? buildLevel(number, level) : 0;
    traceEvent("level-setup", {traceNumber("level", number), traceNumber("result", result)});
    return result;
}

int GameScene::initBeyondLevel(int level) {
    // Outside this range nothing is made and the notice is posted here, since generated(), which
    // posts its own, is not reached.
    const bool numbered = level >= levels::kFirstBeyondLevel && level <= BeyondProgress::kLastLevel;
    if (!numbered) {
        postNotice("Level " + std::to_string(level) + " cannot be made");
    }
    return startGenerated(PlayKind::Beyond, level,
                          numbered ? generated(beyondKey(level), level, nullptr) : nullptr);
}

int GameScene::initDailyLevel(const CalendarDay& day) {
    // Kept so that a play running past midnight, or a replay from the failed dialog, still counts
    // for the day it began. The level number is 0, so the lessons tied to levels 1 and 2 do not
    // start.
    dailyDay_ = day;
    return startGenerated(PlayKind::Daily, 0, generated(dailyKey(day), 0, &day));
}

int GameScene::loadGeneratedLevel(const levels::GeneratedLevel& level) {
    // Must be in place before the scene is read, because applySceneLevel fills the field with
    // items drawn under these flags.
    d->generationFlags = level.generationFlags;
    targetControl->createTargets(level.targets);
    std::istringstream stream(level.sceneText);
    std::string error;
    // The text is a pack of one level; it is read as that pack's level 1.
    if (!readSceneHeader(stream, 1, error)) {
        std::cerr << "Error: " << error << '\n';
        postNotice(levelName() + " cannot be made");
        return 0;
    }
    return loadSceneFromStream(stream, 1);
}

// levelWon hands over here for every kind but the pack, so the pack's record keeps its score and
// level. Points are taken before countUpStatistics raises the score, so the seconds left do not
// affect the stars.
void GameScene::generatedLevelWon() {
    const levels::GeneratedLevel& level = *generated_;
    // The score started at 0 with the level: all of it is this play's.
    const int points = std::max(0, score);
    int stars = 0;
    if (playKind_ == PlayKind::Daily) {
        stars = gameProfile->recordDaily(dailyDay_, true, points, thresholdsOf(level));
        // showStatictics reads this for the dialog, so it must be set before the call below.
        dailyStars_ = stars;
    } else {
        stars = gameProfile->recordBeyondWin(levelNumber, points, thresholdsOf(level));
    }
    menu->activate(false);
    gameProfile->saveProfile();
    traceEvent("level-won", {traceNumber("level", levelNumber), traceNumber("points", points),
                             traceNumber("stars", stars)});
    showStatictics(STAT_LEVEL_WON);
    countUpTimer->setInterval(kCountUpDelay);
    countUpTimer->elapsed = 0;
    countUpTimer->start();
}

// levelFailed calls this for every kind of play, but only a lost daily leaves a record. It runs
// before showStatictics, which reads the daily's streak.
void GameScene::generatedLevelFailed() {
    if (playKind_ == PlayKind::Daily) {
        dailyStars_ = gameProfile->recordDaily(dailyDay_, false, 0, thresholdsOf(*generated_));
        gameProfile->saveProfile();
    }
}

void GameScene::leaveDaily() {
    closeResultDialogs();
    disableTimers();
    gameProfile->inGame = false;
    gameProfile->paused = false;
    menu->showIdleState();
    if (dailyFromMap_) {
        menu->openMap();
    } else {
        menu->setCurrentIndex(MenuWidget::MainPage);
    }
    menu->activate(true);
}

void GameScene::on_menuDaily() {
    // Remembered for leaveDaily, which returns to the map or the main page; replays do not pass
    // through here and so keep the first answer.
    dailyFromMap_ = menu->dailyFromMap;
    menu->activate(false);
    gameProfile->inGame = true;
    gameProfile->paused = false;
    if (!initDailyLevel(today())) {
        leaveDaily();
    }
}
