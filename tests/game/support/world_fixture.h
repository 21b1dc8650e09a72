// A test fixture over a headless engine that builds the game world, or the part of it that the
// subject reaches for, the way the game does (GameWorld), and takes it down after the test. A
// derived fixture writes the pictures its parts load, then calls buildWorld.
#pragma once

#include <memory>

#include "game/app/game_world.h"
#include "tests/game/support/layer_fixture.h"

class WorldFixture : public LayerFixture {
  protected:
    WorldFixture() = default;
    // Deletes the world, then forgets every object and connection the test made.
    ~WorldFixture() override;

    // Builds the world of those parts (GameWorld::Part), with the tool-sound rotation from its
    // start. Without a profile part, which would read the stored switch, sound is on. A world with
    // the scene also gets the scene's graphics, as the game widget's display set-up gives them.
    void buildWorld(unsigned parts);

    std::unique_ptr<GameWorld> world;
};
