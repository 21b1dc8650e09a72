// Playing generated levels: a level after the pack and the daily level set up from the generated
// level (its targets, flags and field), made once and kept, their wins recorded in their own
// records (the next level opened, the daily's one counted attempt), and a level that cannot be
// made told to the player.
#include <gtest/gtest.h>

#include <typeinfo>

#include "game/core/game_clock.h"
#include "game/core/signal_ids.h"
#include "game/levels/generated_level.h"
#include "game/profile/game_profile.h"
#include "game/profile/profile_store.h"
#include "game/scene/scene_private.h"
#include "game/targets/target_control.h"
#include "game/ui/dialogs.h"
#include "game/ui/map_progress.h"
#include "game/ui/menu_widget.h"
#include "tests/game/support/scene_fixture.h"
#include "tests/support/log_capture.h"

namespace {

class GeneratedPlayTest : public SceneFixture {
  protected:
    // The pack finished: level 51 is open.
    void finishPack() {
        record()->level = 51;
        record()->levels.assumeWonUpTo(50);
    }
    // The level's win with these points of its own.
    void winWith(int points) {
        finishStartup();
        gameScene->score = points;
        gameScene->levelWon();
    }
};

TEST_F(GeneratedPlayTest, ALevelAfterThePackIsSetUpFromTheGeneratedLevel) {
    finishPack();
    ASSERT_EQ(gameScene->initBeyondLevel(51), 1);
    const levels::GeneratedLevel* level = gameScene->generatedLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(gameScene->playKind(), GameScene::PlayKind::Beyond);
    EXPECT_EQ(gameScene->levelNumber, 51);
    EXPECT_EQ(gameScene->rows, level->scene.rows);
    EXPECT_EQ(gameScene->columns, level->scene.columns);
    EXPECT_EQ(gameScene->d->generationFlags, level->generationFlags);
    // The level's score is its own, not the pack's total.
    EXPECT_EQ(gameScene->score, 0);
    ASSERT_EQ(targetControl->targets.size(), level->targets.size());
    for (size_t i = 0; i < level->targets.size(); ++i) {
        EXPECT_EQ(targetControl->targets[i]->rule().kind, level->targets[i].kind) << i;
    }
    // Made once: the same level again is the one kept, another one is made afresh.
    ASSERT_EQ(gameScene->initBeyondLevel(51), 1);
    EXPECT_EQ(gameScene->generatedLevel(), level);
    // A level of the pack plays no generated level.
    ASSERT_EQ(gameScene->initLevel(1), 1);
    EXPECT_EQ(gameScene->generatedLevel(), nullptr);
}

TEST_F(GeneratedPlayTest, AWinAfterThePackIsKeptInItsOwnRecordAndOpensTheNext) {
    finishPack();
    const int packScore = record()->score;
    EXPECT_FALSE(map_progress::unlocked(52));
    ASSERT_EQ(gameScene->initBeyondLevel(51), 1);
    winWith(120);
    EXPECT_EQ(gameProfile->beyond.stars(51), gameProfile->latestWin().stars);
    EXPECT_GE(gameProfile->beyond.stars(51), 1);
    EXPECT_EQ(gameProfile->beyond.best(51), 120);
    EXPECT_TRUE(map_progress::unlocked(52));
    EXPECT_FALSE(map_progress::unlocked(53));
    EXPECT_EQ(record()->score, packScore);
    EXPECT_TRUE(isShown(gameScene->d->levelWinDialog.get()));
    EXPECT_EQ(headless.engine().store().getString(kBeyondProgressKey).rfind("1;", 0), 0u);
    EXPECT_NE(headless.engine().store().getString(kBeyondProgressKey), "1;");
    // Its "Next Level" plays the one after it.
    gameScene->runNextLevel();
    EXPECT_EQ(gameScene->levelNumber, 52);
    EXPECT_EQ(gameScene->playKind(), GameScene::PlayKind::Beyond);
}

TEST_F(GeneratedPlayTest, TheDailysFirstResultCountsAndItsDialogShowsTheStreak) {
    // The title's Daily plays the engine clock's day.
    const CalendarDay day = today();
    gameProfile->daily.countAttempt(dayFromEpochDays(daysSinceEpoch(day) - 1), 2);
    QObject::emitSignal(gameScene->menu.get(), signal_id::kMenuDaily);
    EXPECT_EQ(gameScene->dailyDay(), day);
    EXPECT_EQ(gameScene->playKind(), GameScene::PlayKind::Daily);
    winWith(90);
    EXPECT_TRUE(gameProfile->daily.counted(day));
    EXPECT_EQ(gameProfile->daily.streak(day), 2);
    const LevelWinDialog& dialog = *gameScene->d->levelWinDialog;
    EXPECT_TRUE(dialog.daily);
    EXPECT_EQ(dialog.streak, 2);
    EXPECT_EQ(dialog.firstButton->caption, "Back");
    EXPECT_EQ(headless.engine().store().getString(kDailyRecordKey).substr(0, 12),
              "1;" + formatDay(day));
    const int counted = gameProfile->daily.lastStars();
    // Back leads to the title it was opened from.
    gameScene->runNextLevel();
    EXPECT_TRUE(gameScene->menu->isActive());
    EXPECT_TRUE(gameScene->menu->isIdleState());
    EXPECT_EQ(gameScene->menu->currentPage, MenuWidget::MainPage);
    // A loss the same day is practice.
    QObject::emitSignal(gameScene->menu.get(), signal_id::kMenuDaily);
    ASSERT_EQ(gameScene->playKind(), GameScene::PlayKind::Daily);
    finishStartup();
    gameScene->levelFailed();
    EXPECT_EQ(gameProfile->daily.lastStars(), counted);
    EXPECT_EQ(gameProfile->daily.streak(day), 2);
    // A pack level's dialog is the level's again.
    ASSERT_EQ(gameScene->initLevel(1), 1);
    winWith(10);
    EXPECT_FALSE(gameScene->d->levelWinDialog->daily);
    EXPECT_EQ(gameScene->d->levelWinDialog->firstButton->caption, "Next Level");
}

TEST_F(GeneratedPlayTest, ALevelThatCannotBeMadeIsToldAndNothingStarts) {
    finishPack();
    testing_support::LogCapture log;
    EXPECT_EQ(gameScene->initBeyondLevel(BeyondProgress::kLastLevel + 1), 0);
    // Without a banner on screen the notice goes to the log.
    EXPECT_EQ(log.countContaining("Level 10000 cannot be made"), 1u);
    EXPECT_EQ(gameScene->generatedLevel(), nullptr);
}

}  // namespace
