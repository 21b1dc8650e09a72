/*
 * Fills the global sound engine and profile pointers before creating the scene, then deletes the
 * scene while both still exist and nulls each pointer so neither is left dangling for a later
 * test.
 */
#include "tests/game/support/scene_world.h"

#include "game/display/game_stock.h"
#include "game/display/scaler.h"
#include "game/profile/game_profile.h"
#include "game/scene/game_scene.h"
#include "game/sound/game_sound.h"

SceneWorld::SceneWorld() {
    Scaler::init();
    GameStock::init();
    sndEngine = new GameSound();
    gameProfile = new GameProfile();
    gameProfile->loadProfile();
    scene = new GameScene(nullptr);
    scene->initGraphics();
}

SceneWorld::~SceneWorld() {
    delete scene;
    delete gameProfile;
    gameProfile = nullptr;
    delete sndEngine;
    sndEngine = nullptr;
    Scaler::release();
}
