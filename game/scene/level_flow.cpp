// Level flow: timer control, the level clock, winning and losing with the end-of-level dialogs,
// pause and resume, and the menu actions that start, continue and leave a game.
#include <algorithm>
#include <utility>

#include "game/core/qtimer.h"
#include "game/core/saturating.h"
#include "game/core/sound_ids.h"
#include "game/core/trace.h"
#include "game/display/game_stock.h"
#include "game/display/scaler.h"
#include "game/media/java_bridge.h"
#include "game/profile/game_profile.h"
#include "game/rules/chain_rules.h"
#include "game/rules/level_rules.h"
#include "game/rules/rule_numbers.h"
#include "game/scene/game_scene.h"
#include "game/scene/scene_private.h"
#include "game/sound/game_sound.h"
#include "game/targets/target_control.h"
#include "game/toolkit/buttons.h"
#include "game/tools/game_bonus.h"
#include "game/tools/tool_set.h"
#include "game/ui/dialogs.h"
#include "game/ui/hint_control.h"
#include "game/ui/menu_widget.h"

namespace {

LevelPackInfo* currentRecord() {
    return gameProfile->currentPlayer()->currentLevelPackInfo();
}

constexpr int kCountUpDelay = 1000;
// The clock's lesson comes once this little time is left (or on the second level).
constexpr int kLowClockSeconds = 120;

// The lessons that start with a level: on the first, the hand draws the chain the finder gives
// until the player's first chain scores; on the second, the clock.
void startLevelLessons(GameScene& s, HandGuide::ChainFinder finder) {
    if (s.levelNumber == 1) {
        const int scoreBefore = s.score;
        hintControl->startGuide(std::move(finder),
                                [&s, scoreBefore]() { return s.score != scoreBefore; });
    } else if (s.levelNumber == 2) {
        hintControl->scheduleHint("TimeHint");
        hintControl->scheduleHint("JockerHint");
    }
}

// The lessons that wait for a moment of play, checked with every tick of the clock: the clock
// when it runs low, the score bar once chains have filled some of it (after the targets' lesson,
// which the first chain brings).
void startPlayLessons(int timeLeft) {
    if (timeLeft <= kLowClockSeconds) {
        hintControl->scheduleHint("TimeHint");
    }
    if (toolset->barValue() > 0 && !hintControl->targetHint.active &&
        !hintControl->guide.active()) {
        hintControl->scheduleHint("ToolBarHint");
    }
}
constexpr int kCountUpStep = 10;

bool isShown(const GamePanelControl& control, const GamePanel* panel) {
    return std::find(control.activePanels.begin(), control.activePanels.end(), panel) !=
           control.activePanels.end();
}

// The stars the store recorded for the win of the level just played.
int wonStars(int level) {
    const GameProfile::Win& win = gameProfile->latestWin();
    return win.level == level ? win.stars : 1;
}

void stopPlay() {
    gameProfile->inGame = false;
    gameProfile->paused = false;
}

}  // namespace

void GameScene::disableTimers() {
    clockTimer->stop();
    cycleTimer->stop();
    bonusTimer->stop();
    moveCheckTimer->stop();
    countUpTimer->stop();
}

void GameScene::disableTimersButAdvance() {
    clockTimer->stop();
    bonusTimer->stop();
    moveCheckTimer->stop();
    moveVisible = 0;
    update(true);
}

void GameScene::enableTimers() {
    clockTimer->start();
    cycleTimer->start();
    if (bonusTimeCounter >= 1) {
        bonusTimer->start();
    }
    // Every return to play waits the full 10 s before a possible chain is shown.
    restartMoveCheck();
}

void GameScene::enterLevel() {
    startupFlag = 0;
    traceEvent("enter-level", {traceNumber("level", levelNumber)});
    traceBoard();
    restartMoveCheck();
    // The centres of a chain of three the rules find on the board as it is now.
    startLevelLessons(*this, [this](QPoint centres[3]) {
        rules::Cell cells[3];
        if (!rules::findChainOfThree(boardState(), cells)) {
            return false;
        }
        for (int i = 0; i < 3; ++i) {
            centres[i] = QPoint(columnX[cells[i].column] + scaler->itemWidth / 2,
                                rowY[cells[i].row] + scaler->itemHeight / 2);
        }
        return true;
    });
    if (hintControl->execute() == 0) {
        clockTimer->start();
        inputBlocked = 0;
    }
}

void GameScene::countTime() {
    // Every target filled wins the level: its clock stands still while the last one sinks away.
    if (levelDecided()) {
        return;
    }
    const rules::ClockTick tick = rules::tickClock(timeLeft);
    timeLeft = tick.timeLeft;
    traceEvent("time", {traceNumber("left", timeLeft)});
    startPlayLessons(timeLeft);
    if (tick.warning) {
        sndEngine->playSound(sound_id::kBeep);
        if (rules::decideLevel(levelState()) == rules::LevelDecision::Lost) {
            levelFailed();
        }
    }
}

void GameScene::countBonusTime() {
    const int before = bonusTimeCounter;
    bonusTimeCounter = before - 1;
    if (before <= 1) {
        bonusTimeFlag = 1;
        bonusTimer->stop();
        sndEngine->playSound(sound_id::kBonusEnd);
    }
}

void GameScene::levelWon() {
    restoreCursor();
    stopPlay();
    inputBlocked = 1;
    disableTimersButAdvance();
    sndEngine->playSound(sound_id::kLevelWon);
    if (playKind_ != PlayKind::Pack) {
        generatedLevelWon();
        return;
    }

    LevelPackInfo* record = currentRecord();
    // The record still holds the score the level began with: the rest is what this play earned,
    // before the time bonus, and it decides the stars.
    const int points = std::max(0, score - record->score);
    const int stars = gameProfile->recordWin(levelNumber, points);
    record->score = score;
    record->longestChain = d->longestChain;
    gameBonus->writeProfile(record);
    toolset->writeProfile(record);
    record->bestLevel = std::max(record->bestLevel, levelNumber);
    menu->activate(false);
    // A replay of an earlier level keeps the way already opened.
    record->level = std::max(record->level, levelNumber + 1);
    // Two points per second left, added before the save so that the saved progress holds them.
    const int bonus = rules::timeBonus(timeLeft);
    record->timeBonus = saturatingAdd(record->timeBonus, bonus);
    record->score = saturatingAdd(record->score, bonus);
    gameProfile->saveProfile();
    traceEvent("level-won", {traceNumber("level", levelNumber), traceNumber("points", points),
                             traceNumber("stars", stars)});

    showStatictics(rules::completesPack(levelNumber, levelCount) ? STAT_GAME_WON : STAT_LEVEL_WON);
    countUpTimer->setInterval(kCountUpDelay);
    countUpTimer->elapsed = 0;
    countUpTimer->start();
}

void GameScene::levelFailed() {
    restoreCursor();
    stopPlay();
    inputBlocked = 1;
    disableTimersButAdvance();
    sndEngine->playSound(sound_id::kLevelFail);
    traceEvent("level-failed", {traceNumber("level", levelNumber)});
    generatedLevelFailed();
    showStatictics(STAT_LEVEL_FAILED);
}

void GameScene::showStatictics(STAT_CODE code) {
    pauseButton->hide();
    if (ToolSet::isActive()) {
        toolset->hideCurrentTool();
    } else {
        toolset->hideCountBar();
    }
    // The daily level's dialogs name it and show the streak, and lead back instead of on.
    const bool daily = playKind_ == PlayKind::Daily;
    const int streak = daily ? gameProfile->daily.streak(dailyDay_) : -1;
    switch (code) {
        case STAT_LEVEL_WON:
            d->levelWinDialog->level = levelNumber;
            d->levelWinDialog->timeLeft = timeLeft;
            d->levelWinDialog->score = score;
            d->levelWinDialog->showAsDaily(daily, streak);
            d->levelWinDialog->revealStars(daily ? dailyStars_ : wonStars(levelNumber));
            d->levelWinDialog->show();
            break;
        case STAT_LEVEL_FAILED:
            d->levelFailDialog->level = levelNumber;
            d->levelFailDialog->showAsDaily(daily, streak);
            d->levelFailDialog->show();
            break;
        case STAT_GAME_WON:
            d->gameWinDialog->score = score;
            d->gameWinDialog->show();
            break;
    }
    traceEvent("statistics", {traceNumber("code", code)});
    resultsShown = 1;
    showInterstitial();
    cycleTimer->start();
    inputBlocked = 0;
}

void GameScene::closeResultDialogs() {
    resultsShown = 0;
    d->levelWinDialog->close();
    d->levelFailDialog->close();
    d->gameWinDialog->close();
}

bool GameScene::levelDecided() const {
    // A level lost to the clock has its results up at once: only filled targets decide it here.
    const rules::LevelDecision decision = rules::decideLevel(levelState());
    return resultsShown || decision == rules::LevelDecision::Filled ||
           decision == rules::LevelDecision::Won;
}

void GameScene::countUpStatistics() {
    // The record already holds the bonus (levelWon), so this only moves the shown numbers: the
    // shown score ends at the recorded one.
    if (!resultsShown || timeLeft <= 0) {
        countUpTimer->stop();
        return;
    }
    timeLeft -= 1;
    score = saturatingAdd(score, rules::kTimeBonusPerSecond);
    sndEngine->playSound(sound_id::kBonusEnd);
    d->levelWinDialog->score = score;
    d->gameWinDialog->score = score;
    countUpTimer->setInterval(kCountUpStep);
}

void GameScene::pauseGame() {
    if (!gameProfile->inGame || gameBonus->menuKind >= 0) {
        return;
    }
    menu->activate(true);
    restoreCursor();
    gameProfile->paused = true;
    inputBlocked = 1;
    disableTimers();
    sndEngine->pauseMusic();
}

void GameScene::continueGame() {
    gameProfile->paused = false;
    inputBlocked = 0;
    enableTimers();
}

void GameScene::on_menuPauseBack() {
    sndEngine->resumeMusic();
    pauseButton->show();
    menu->activate(false);
    continueGame();
}

void GameScene::runNextLevel() {
    // "Restart Level" after a lost level plays it again, "Next Level" the one after the level
    // just won (a replay from the map goes on along the map, not to the furthest level).
    const bool lost = isShown(*d->panelControl, d->levelFailDialog.get());
    const int next = lost ? levelNumber : levelNumber + 1;
    resultsShown = 0;
    if (playKind_ == PlayKind::Daily) {
        // Won, the daily leads back; lost, it is played again, as practice.
        if (!lost || !initDailyLevel(dailyDay_)) {
            leaveDaily();
        }
        return;
    }
    if (playKind_ == PlayKind::Beyond) {
        gameProfile->inGame = true;
        gameProfile->paused = false;
        if (!initBeyondLevel(next)) {
            exitToMainMenu();
        }
        return;
    }
    // After the last level there is no next one: the game-won dialog's "Next Level" leaves for
    // the map instead of re-running the statistics of the finished pack.
    if (next > levelCount) {
        exitToMainMenu();
        return;
    }
    gameProfile->inGame = true;
    gameProfile->paused = false;
    if (!initLevel(next)) {
        backToMainMenu();
    }
}

void GameScene::exitToMainMenu() {
    if (playKind_ == PlayKind::Daily) {
        leaveDaily();
        return;
    }
    closeResultDialogs();
    disableTimers();
    stopPlay();
    // A completed pack is kept as it is: the title's map shows every level won, each one to
    // play again.
    if (currentRecord()->level > levelCount) {
        menu->showIdleState();
        menu->openMap();
        menu->activate(true);
        return;
    }
    menu->setMenuState(MenuWidget::AfterResult);
    menu->setCurrentIndex(0);
    menu->showNormal();
    menu->activate(true);
}

void GameScene::backToMainMenu() {
    if (!menu->isActive()) {
        closeResultDialogs();
        disableTimers();
        if (gameProfile->paused) {
            sndEngine->resumeMusic();
        }
        stopPlay();
        menu->activate(true);
        menu->showIdleState();
        menu->showNormal();
    }
    menu->setCurrentIndex(0);
}

void GameScene::on_menuGameStart() {
    sndEngine->resumeMusic();
    menu->activate(false);
    gameProfile->inGame = true;
    gameProfile->paused = false;
    // Start (a new player) and the map's levels play a level the record opened; the record
    // itself changes only when that level is won, and never goes back.
    const int level = menu->chosenLevel;
    // The levels after the pack open once it is finished, one after another.
    if (level > levelCount) {
        const bool open =
            currentRecord()->level > levelCount && gameProfile->beyond.unlocked(level);
        if (!open || !initBeyondLevel(level)) {
            exitToMainMenu();
        }
        return;
    }
    if (level < 1 || level > std::min(currentRecord()->level, levelCount) || !initLevel(level)) {
        backToMainMenu();
    }
}

void GameScene::on_menuContinue() {
    // Every level is won: there is nothing to go on with but the map.
    if (levelCount < currentRecord()->level) {
        menu->showIdleState();
        menu->openMap();
        return;
    }
    menu->activate(false);
    gameProfile->inGame = true;
    gameProfile->paused = false;
    if (!initLevel(currentRecord()->level)) {
        backToMainMenu();
    }
}

void GameScene::on_menuThemeChanged() {
    rebuildFlag = 1;
    initTheme();
    drawConcretesOnBackground();
    drawHUDonBackground();
    rebuildFlag = 0;
}
