// A fixture that builds the whole game the way the host does (initGame on a published layer) and
// takes it down again (exitGame), so that every test starts from a fresh game.
#pragma once

#include <string>
#include <vector>

#include "game/app/game_widget.h"
#include "tests/game/support/layer_fixture.h"

class GameScene;

class WidgetFixture : public LayerFixture {
  protected:
    WidgetFixture();
    ~WidgetFixture() override;

    // Deletes the widget as exitGame does (saving the profile); the fixture then only tidies up.
    void destroyWidget();
    // The names of the music tracks handed to the engine so far, in order.
    std::vector<std::string> musicStarted();

    GameWidget* widget = nullptr;
    GameScene* gameScene = nullptr;
};
