/*
 * Builds a test's world and takes it down, destroying the world before clearing the QObject
 * records, so that its objects go while those records still exist.
 */
#include "tests/game/support/world_fixture.h"

#include "game/core/qobject.h"
#include "game/scene/game_scene.h"
#include "game/sound/game_sound.h"

WorldFixture::~WorldFixture() {
    world.reset();
    QObject::removeAllObjects();
}

void WorldFixture::buildWorld(unsigned parts) {
    GameSound::sm_rotation = 0;
    world = std::make_unique<GameWorld>(parts);
    if (sndEngine != nullptr && !(world->parts() & GameWorld::kProfile)) {
        sndEngine->enableSound(true);
    }
    if (GameScene* gameScene = world->scene()) {
        gameScene->initGraphics();
    }
}
