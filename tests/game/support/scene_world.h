// The game's managers built around a scene the way the game widget builds them, over a test's
// headless engine: scaler, image stock, sound engine, loaded profile, then the scene with its
// graphics. Torn down in the reverse order.
#pragma once

class GameScene;

class SceneWorld {
  public:
    SceneWorld();
    ~SceneWorld();
    SceneWorld(const SceneWorld&) = delete;
    SceneWorld& operator=(const SceneWorld&) = delete;

    GameScene* scene = nullptr;
};
