// The top-level object of the game: it seeds the random sequence, builds the game world (the
// managers and the scene), sets the display mode and starts the music, then routes every pointer
// event to the main menu or the board and answers the host's questions about the menu. Destroying
// it saves the profile, then the world.
#pragma once

#include <memory>
#include <string>

#include "game/toolkit/mouse_event.h"
#include "game/toolkit/widget.h"

class GameScene;
class GameWorld;
class NoticeBanner;

class GameWidget : public QWidget {
  public:
    // Builds the whole game around the scene and opens it on the menu's title screen.
    GameWidget(const std::string& resourcePath, QWidget* parent = nullptr);
    // Keeps the window position and saves the profile, then deletes the world.
    ~GameWidget() override;

    // Routes a pointer event: nowhere while the turn-your-device notice or a notice banner takes
    // it, to the scene while the menu is inactive and shows no sub-screen, otherwise presses alone
    // to the menu.
    void processMouseEvent(const QMouseEvent& event);
    // True while the main menu shows its title screen (idle and no sub-screen).
    bool isShowingMenu() const;
    // Leaves the level for the main menu.
    void showMenu();
    // slot_id::kPlayRandomMusic (the sound engine found no music playing) starts a new random
    // track; every other slot does nothing.
    void executeSlot(int slot) override;
    // Loads and plays "N.mp3" with N drawn from 1 to 5.
    static void playRandomMusic();
    // Rescales to the player's stored size, applies the full-screen setting or window position
    // and rebuilds the scene's graphics.
    void setVideoMode();

    // The scene of the widget's world.
    GameScene* gameScene() const;

    std::unique_ptr<GameWorld> world;
    // What went wrong outside the game, told on the title screen; the current banner.
    std::unique_ptr<NoticeBanner> notices;
    // Prefix of the resource folders; the host passes an empty one. It names gameResourcePath
    // (display/), where the picture loaders below the widget read it.
    static std::string& resourcePath;

  private:
    // The menu-or-board routing of processMouseEvent.
    void routeMouseEvent(const QMouseEvent& event);
};
