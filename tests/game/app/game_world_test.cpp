// The game world: what it builds, in which order, and that tearing it down leaves nothing behind,
// so that a second launch in one process starts from nothing.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <vector>

#include "game/app/game_world.h"
#include "game/core/qtimer.h"
#include "game/display/game_background.h"
#include "game/display/game_stock.h"
#include "game/display/scaler.h"
#include "game/effects/particles.h"
#include "game/profile/game_profile.h"
#include "game/scene/game_scene.h"
#include "game/sound/game_sound.h"
#include "game/targets/target_control.h"
#include "game/tools/game_bonus.h"
#include "game/tools/tool_set.h"
#include "game/ui/hint_control.h"
#include "game/ui/menu_widget.h"
#include "tests/game/support/layer_fixture.h"

namespace {

// Every global the world publishes, non-null or not, in build order.
std::vector<const void*> publishedGlobals() {
    return {scaler,      gameStock, sndEngine, gameProfile,   scene,         hintControl,
            partControl, toolset,   gameBonus, targetControl, gameBackground};
}

class GameWorldTest : public LayerFixture {
  protected:
    GameWorldTest() {
        for (int n = 1; n <= 6; ++n) {
            headless.addPicture("item" + std::to_string(n) + ".png", 56, 56);
        }
    }
    ~GameWorldTest() override { QObject::removeAllObjects(); }
};

TEST_F(GameWorldTest, TwoLaunchesInOneProcessEachLeaveNothingBehind) {
    for (int launch = 1; launch <= 2; ++launch) {
        {
            GameWorld world;
            for (const void* global : publishedGlobals()) {
                EXPECT_NE(global, nullptr) << "launch " << launch;
            }
            EXPECT_EQ(scene, world.scene()) << "launch " << launch;
            // The music watch, the menu's repaint, then the scene's five timers: the order in
            // which each frame runs them.
            GameScene* s = world.scene();
            const std::list<QTimer*> expected = {sndEngine->musicTimer, s->menu->repaintTimer,
                                                 s->cycleTimer.get(),   s->clockTimer.get(),
                                                 s->bonusTimer.get(),   s->moveCheckTimer.get(),
                                                 s->countUpTimer.get()};
            EXPECT_EQ(QTimer::sm_timerList, expected) << "launch " << launch;
        }
        for (const void* global : publishedGlobals()) {
            EXPECT_EQ(global, nullptr) << "launch " << launch;
        }
        EXPECT_TRUE(QTimer::sm_timerList.empty()) << "launch " << launch;
    }
}

TEST_F(GameWorldTest, EachPartFindsThePartsBuiltBeforeIt) {
    // A stored profile with the sound switched off: the profile, loaded after the sound engine,
    // switches it off.
    headless.engine().store().setString("Mosswick", "0,1,1,0,3,1");
    GameWorld world;
    EXPECT_FALSE(sndEngine->soundEnabled);
    // The hint manager is made over the scene, and the scene's game is set up once every manager
    // exists: the bonus ledger has a record for each of the six colours.
    EXPECT_EQ(hintControl->scene, world.scene());
    EXPECT_EQ(gameBonus->ledger.size(), 6u);
}

TEST_F(GameWorldTest, BuildsOnlyThePartsAskedForUnlessTheSceneIsAmongThem) {
    const unsigned parts = GameWorld::kScaling | GameWorld::kSound | GameWorld::kTools;
    {
        GameWorld world(parts);
        EXPECT_EQ(world.parts(), parts);
        EXPECT_EQ(world.scene(), nullptr);
        const std::vector<const void*> globals = publishedGlobals();
        const std::vector<bool> built = {true,  false, true,  false, false, false,
                                         false, true,  false, false, false};
        for (size_t i = 0; i < globals.size(); ++i) {
            EXPECT_EQ(globals[i] != nullptr, built[i]) << "part " << i;
        }
    }
    GameWorld whole(GameWorld::kScene);
    EXPECT_EQ(whole.parts(), GameWorld::kWholeGame);
    for (const void* global : publishedGlobals()) {
        EXPECT_NE(global, nullptr);
    }
}

}  // namespace
